#include "engine/core/format.h"

#include <charconv>

#include "engine/core/errors.h"

namespace engine {
namespace format_detail {

void Append(std::string& out, std::string_view s) {
    out.append(s);
}
void Append(std::string& out, const char* s) {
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
    out += NumberToString(v);
}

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
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size())
                throw FormatError("bad placeholder in format \"" + std::string(fmt) + "\"");
            if (index < 0 || index >= n)
                throw FormatError("placeholder {" + std::string(digits) +
                                  "} has no argument in format \"" + std::string(fmt) + "\"");
            fns[index](out, args[index]);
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

}  // namespace format_detail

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

}  // namespace engine
