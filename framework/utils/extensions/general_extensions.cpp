/*
 * Wraps text in a rich-text colour tag; the text goes in unescaped, so tags inside it stay tags.
 */
#include "framework/utils/extensions/general_extensions.h"

#include "engine/core/format.h"

namespace corvant::plinth::utils::extensions {

std::string GeneralExtensions::ColoredSingleLine(std::string_view str, engine::Color color) {
    return engine::Format("<color=#{0}>{1}</color>", color.ToHexRGB(), str);
}

}  // namespace corvant::plinth::utils::extensions
