// EasyJsonUtils: turns enumeration members of pretty-printed JSON (`"name": value`, one space
// after the colon) between their numeric form and their names, for hand-edited developer files.
// An enumeration type T provides its members by value order through an ADL-visible
// `std::span<const engine::EnumName> EnumNames(T)`.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"

namespace corvant::plinth::data {

class EasyJsonUtils {
  public:
    // Each `"prop": i` (i the member's index in value order) becomes `"prop": "Name"`. A number
    // that only begins with i (1 in 10) is left alone. Compact JSON has no match and is unchanged.
    template <class T>
    static std::string WithPrettyEnums(std::string_view json, std::string_view propertyName) {
        return WithPrettyEnums(json, propertyName, EnumNames(T{}));
    }
    // The reverse: `"prop": "Name"` becomes `"prop": i`.
    template <class T>
    static std::string FromPrettyEnums(std::string_view json, std::string_view propertyName) {
        return FromPrettyEnums(json, propertyName, EnumNames(T{}));
    }

    static std::string WithPrettyEnums(std::string_view json, std::string_view propertyName,
                                       std::span<const engine::EnumName> members);
    static std::string FromPrettyEnums(std::string_view json, std::string_view propertyName,
                                       std::span<const engine::EnumName> members);
};

}  // namespace corvant::plinth::data
