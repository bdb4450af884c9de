/*
 * Rewrites enum values in JSON by plain text search, without parsing it. Both directions make one
 * ReplaceAll pass over the whole text per enum member, with Member supplying the exact spelling of
 * the prefix to match.
 */
#include "framework/data/easy_json_utils.h"

#include <cctype>

namespace corvant::plinth::data {
namespace {

// Replaces every `from` in `text` by `to`, except where `from` is followed by a character for
// which `continues` holds (so that a number is never matched by its first digits).
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to,
                       bool (*continues)(char)) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        const std::size_t end = pos + from.size();
        if (continues && end < text.size() && continues(text[end])) {
            pos = end;
            continue;
        }
        text.replace(pos, from.size(), to);
        // Continuing behind the inserted text keeps a replacement from being searched again.
        pos += to.size();
    }
    return text;
}

bool ContinuesNumber(char c) {
    // The cast matters because isdigit is undefined for negative char values.
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E';
}

std::string Member(std::string_view property) {
    return "\"" + std::string(property) + "\": ";
}

}  // namespace

std::string EasyJsonUtils::WithPrettyEnums(std::string_view json, std::string_view propertyName,
                                           std::span<const engine::EnumName> members) {
    std::string text(json);
    // Passes do not disturb each other: a replaced value now starts with a quote, while later
    // passes look for a digit there.
    for (std::size_t i = 0; i < members.size(); ++i)
        text = ReplaceAll(std::move(text), Member(propertyName) + std::to_string(i),
                          Member(propertyName) + "\"" + members[i].name + "\"", &ContinuesNumber);
    return text;
}

std::string EasyJsonUtils::FromPrettyEnums(std::string_view json, std::string_view propertyName,
                                           std::span<const engine::EnumName> members) {
    std::string text(json);
    // The closing quote is part of the search, so a name cannot match a longer one beginning with
    // it, and no continuation test is needed.
    for (std::size_t i = 0; i < members.size(); ++i)
        text = ReplaceAll(std::move(text), Member(propertyName) + "\"" + members[i].name + "\"",
                          Member(propertyName) + std::to_string(i), nullptr);
    return text;
}

}  // namespace corvant::plinth::data
