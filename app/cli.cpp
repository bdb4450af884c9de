/*
 * Splits a command's words into named options and positional words, and converts the values on
 * request. The constructor rejects unknown names, absent values and repeated value options. The
 * typed getters check number format and range, so a bad number is reported when it is read, not
 * when it is parsed. Options are stored under their full name with the dashes, and lookups must
 * use the same spelling.
 */
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tessel_app {

Args::Args(const std::vector<std::string>& argv, const std::vector<std::string>& valueOptions,
           const std::vector<std::string>& flags) {
    auto contains = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        // Tests for a leading "--". A word with a single dash, such as "-5", is positional.
        if (a.rfind("--", 0) == 0) {
            std::string name = a, value;
            bool inlineValue = false;
            // Splits at the first equals sign only, so "--report=a=b.json" gives the value
            // "a=b.json".
            if (auto eq = a.find('='); eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                inlineValue = true;
            }
            if (contains(flags, name)) {
                if (inlineValue) throw UsageError(name, "takes no value");
                // Only the presence of the entry matters for a flag, so giving it twice does no
                // harm.
                values_[name] = "";
            } else if (contains(valueOptions, name)) {
                if (!inlineValue) {
                    if (i + 1 >= argv.size()) throw UsageError(name, "needs a value");
                    // Takes the next word whatever it starts with, and moves i on so that it is
                    // not parsed again as an option.
                    value = argv[++i];
                }
                if (values_.count(name)) throw UsageError(name, "given twice");
                values_[name] = value;
            } else {
                throw UsageError(name, "unknown option (see --help)");
            }
        } else {
            positional_.push_back(a);
        }
    }
}

std::optional<std::string> Args::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Args::GetOr(const std::string& name, const std::string& fallback) const {
    auto v = Get(name);
    return v ? *v : fallback;
}

int64_t Args::GetInt(const std::string& name, int64_t fallback, int64_t min, int64_t max) const {
    auto v = Get(name);
    if (!v) return fallback;
    int64_t out = 0;
    // from_chars stops at the first character that does not fit, so the end pointer must be
    // checked: "12x" parses as 12 but is rejected. Overflow shows up in r.ec. Both limits are
    // inclusive, and the fallback above is returned without a range check.
    auto r = std::from_chars(v->data(), v->data() + v->size(), out);
    if (v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size() || out < min ||
        out > max)
        throw UsageError(name, "expected a whole number from " + std::to_string(min) + " to " +
                                   std::to_string(max) + ", got '" + *v + "'");
    return out;
}

uint64_t Args::GetSeed(const std::string& name, uint64_t fallback) const {
    auto v = Get(name);
    if (!v) return fallback;
    uint64_t out = 0;
    // For an unsigned target from_chars accepts no minus sign, so "-1" is an error and does not
    // wrap to a huge seed.
    auto r = std::from_chars(v->data(), v->data() + v->size(), out);
    if (v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size())
        throw UsageError(name, "expected a non-negative whole number, got '" + *v + "'");
    return out;
}

double Args::GetDouble(const std::string& name, double fallback, double minExclusive,
                       double max) const {
    auto v = Get(name);
    if (!v) return fallback;
    double out = 0;
    auto r = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars also reads "inf" and "nan". A NaN would pass both range comparisons, since they
    // are false for it, so isfinite has to catch it. The lower limit itself is refused, the upper
    // one is allowed.
    if (v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size() ||
        !std::isfinite(out) || out <= minExclusive || out > max)
        throw UsageError(name, "expected a number above " + std::to_string(minExclusive) +
                                   " and at most " + std::to_string(max) + ", got '" + *v + "'");
    return out;
}

}  // namespace tessel_app
