// The unqualified C++ name of a type, read at compile time from the compiler's function signature,
// so that a component type's registered name ("GridMover") is spelled only in its class definition.
#pragma once

#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view UnqualifiedTypeName() {
    // GCC: "... [with T = ns::Type; std::string_view = ...]"; Clang: "... [T = ns::Type]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t start = signature.find("T = ") + 4;
    constexpr std::string_view qualified =
        signature.substr(start, signature.find_first_of(";]", start) - start);
    static_assert(qualified.find('<') == std::string_view::npos,
                  "template types have no single unqualified name: register them by name");
    constexpr std::size_t scope = qualified.rfind("::");
    return scope == std::string_view::npos ? qualified : qualified.substr(scope + 2);
}

}  // namespace engine
