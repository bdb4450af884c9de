// Positional formatting with "{0}", "{1}" placeholders, the form every log and UI text uses.
// Numbers print in their shortest round-trip form ("0.5", "12", "1E-05" style is not used).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace format_detail {
void Append(std::string& out, std::string_view s);
void Append(std::string& out, const char* s);
void Append(std::string& out, const std::string& s);
void Append(std::string& out, char c);
void Append(std::string& out, bool b);
void Append(std::string& out, long long v);
void Append(std::string& out, unsigned long long v);
void Append(std::string& out, double v);
void Append(std::string& out, float v);

template <class T>
void AppendAny(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        Append(out, v);
    } else if constexpr (std::is_enum_v<T>) {
        Append(out, static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        Append(out, static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        Append(out, static_cast<unsigned long long>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        Append(out, v);
    } else if constexpr (requires { out += ToString(v); }) {
        out += ToString(v);
    } else {
        Append(out, v);
    }
}

using Appender = void (*)(std::string&, const void*);
template <class T>
void AppendErased(std::string& out, const void* p) {
    AppendAny(out, *static_cast<const T*>(p));
}
std::string FormatErased(std::string_view fmt, const Appender* fns, const void* const* args, int n);
// NumberToString where the standard library has no floating-point std::to_chars (the web
// toolchain's): the fewest significant digits that read back as `v` (as a float when `single`),
// laid out as std::to_chars lays them out.
std::string ShortestRoundTrip(double v, bool single);
}  // namespace format_detail

// Format("Spawned Service {0} as {1}", a, b). A placeholder beyond the arguments, or an
// unbalanced brace, is a FormatError. "{{" and "}}" stand for literal braces.
template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return format_detail::FormatErased(fmt, nullptr, nullptr, 0);
    } else {
        const format_detail::Appender fns[] = {&format_detail::AppendErased<Args>...};
        const void* ptrs[] = {static_cast<const void*>(&args)...};
        return format_detail::FormatErased(fmt, fns, ptrs, static_cast<int>(sizeof...(Args)));
    }
}

// Shortest text that reads back as the same number ("0.1", "3", "-2.5").
std::string NumberToString(double v);
std::string NumberToString(float v);

}  // namespace engine
