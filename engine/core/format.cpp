/*
 * Turns values into text and splices them into format strings. Each Append overload adds one kind
 * of value to the end of the caller's string, and FormatErased walks the format once, calling the
 * function pointer at a placeholder's index with the untyped argument pointer at the same index.
 * Floating-point values go through NumberToString, which relies on std::to_chars where the library
 * has it and on ShortestRoundTrip elsewhere.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/errors.h"

namespace engine {
namespace format_detail {

void Append(std::string& out, std::string_view s) {
    out.append(s);
}
void Append(std::string& out, const char* s) {
    // A null pointer adds nothing; std::string::append would read through it.
    out.append(s ? s : "");
}
void Append(std::string& out, const std::string& s) {
    out.append(s);
}
void Append(std::string& out, char c) {
    out.push_back(c);
}
void Append(std::string& out, bool b) {
    out.append(b ? "True" : "False");
}
void Append(std::string& out, long long v) {
    char buf[32];
    // The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out.
    // to_chars writes no terminator, hence the explicit end at r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
void Append(std::string& out, unsigned long long v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
void Append(std::string& out, double v) {
    out += NumberToString(v);
}
void Append(std::string& out, float v) {
    // Kept apart from the double overload because 0.1f widened to double would print as
    // 0.10000000149011612.
    out += NumberToString(v);
}

// fns and args are parallel arrays of n entries. Both may be null when n is 0, because the index
// check throws before either is read. With arguments 7 and 8, "{1}-{0}" gives "8-7".
std::string FormatErased(std::string_view fmt, const Appender* fns, const void* const* args,
                         int n) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
                out.push_back('{');
                ++i;
                continue;
            }
            size_t close = fmt.find('}', i);
            if (close == std::string_view::npos)
                throw FormatError("unbalanced '{' in format \"" + std::string(fmt) + "\"");
            int index = 0;
            auto digits = fmt.substr(i + 1, close - i - 1);
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // from_chars stops at the first character it cannot use, so the parse must also reach
            // the closing brace: "{0x}" reads 0 but is refused. An index too large for int is
            // caught through r.ec.
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size())
                throw FormatError("bad placeholder in format \"" + std::string(fmt) + "\"");
            // "{-1}" parses as a number, so the lower bound is needed too.
            if (index < 0 || index >= n)
                throw FormatError("placeholder {" + std::string(digits) +
                                  "} has no argument in format \"" + std::string(fmt) + "\"");
            fns[index](out, args[index]);
            // Lands on the closing brace; the loop's own increment then steps past it.
            i = close;
        } else if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') ++i;
            out.push_back('}');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Finds the fewest digits that read back, splits them from the exponent, then builds a fixed and a
// scientific layout and keeps one. For 0.1 one digit is enough: "1e-01" gives digits "1" and
// exponent -1, and fixed "0.1" wins.
std::string ShortestRoundTrip(double v, bool single) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // Negative zero compares equal to zero, so only the sign bit tells them apart.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The correctly rounded text with 1, 2, ... significant digits until it reads back.
    char buf[64];
    // 9 significant digits identify any float and 17 any double, so the loop ends with text that
    // reads back.
    const int maxDigits = single ? 9 : 17;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        const bool same = single ? std::strtof(buf, nullptr) == static_cast<float>(v)
                                 : std::strtod(buf, nullptr) == v;
        if (same) break;
    }
    // buf is "[-]d[.ddd]e(+|-)XX".
    std::string_view text(buf);
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The view ends where buf's terminator stands, so atoi stops there.
    const int exponent = std::atoi(text.data() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    scientific += exponent < 0 ? "e-" : "e+";
    // The exponent has at least two digits, as in "1e+05".
    if (magnitude < 10) scientific.push_back('0');
    scientific += std::to_string(magnitude);

    // Whichever is shorter, fixed on a tie. A whole number in fixed form is written with its
    // exact digits rather than padded with zeros.
    const std::string sign = negative ? "-" : "";
    std::string fixed;
    // 0.00015 has digits "15" and exponent -4, so three zeros follow the point. Both "0.00015" and
    // "1.5e-04" are 7 characters, and the tie goes to fixed.
    if (exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        // Must come before the snprintf: a double can have 309 whole digits and buf holds 64.
        // 100000 needs 6 characters against 5 for "1e+05" and leaves here, while 10000 goes on.
        if (static_cast<std::size_t>(exponent + 1) > scientific.size()) return sign + scientific;
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
        fixed = buf;
    } else {
        // The point falls inside the digits: 12.5 has digits "125" and exponent 1, giving "12" and
        // "5".
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace format_detail

#if defined(__cpp_lib_to_chars)
std::string NumberToString(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string NumberToString(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
#else
std::string NumberToString(double v) {
    return format_detail::ShortestRoundTrip(v, false);
}
std::string NumberToString(float v) {
    return format_detail::ShortestRoundTrip(v, true);
}
#endif

}  // namespace engine
