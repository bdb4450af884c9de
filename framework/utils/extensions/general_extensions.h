// Small text helpers shared by the framework's diagnostics.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace corvant::plinth::utils::extensions {

class GeneralExtensions {
  public:
    // True when the text exists and is not empty.
    static bool IsValidInput(const char* text) { return text && *text; }
    static bool IsValidInput(std::string_view text) { return !text.empty(); }
    // "<color=#RRGGBB>str</color>", a rich-text line for the log.
    static std::string ColoredSingleLine(std::string_view str, engine::Color color);
};

}  // namespace corvant::plinth::utils::extensions
