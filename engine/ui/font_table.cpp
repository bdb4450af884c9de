/*
 * Holds the font list and answers lookups by name. Describe fills the entries and checks each one
 * alone, while Validate covers the rules that span entries and so needs the fields filled first.
 * Find scans the list in order.
 */
#include "engine/ui/font_table.h"

#include "engine/core/errors.h"

namespace engine {

void FontTable::Entry::Describe(Fields& f) {
    f.Required("name", name);
    f.Required("files", files);
    f("bakeSize", bakeSize);
    if (f.loading()) {
        if (files.empty()) f.Fail("a font needs at least one file");
        if (bakeSize < 8 || bakeSize > 256) f.Fail("bakeSize must lie between 8 and 256 pixels");
    }
}

void FontTable::Describe(Fields& f) {
    f.Required("defaultFont", defaultFont);
    f.Required("fonts", fonts);
}

void FontTable::Validate() {
    // Find returns the first match, so a second entry of the same name could never be reached.
    for (std::size_t i = 0; i < fonts.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (fonts[i].name == fonts[j].name)
                throw DuplicateKeyError("font \"" + fonts[i].name + "\" is listed twice");
    if (!Find(defaultFont))
        throw KeyNotFoundError("the default font \"" + defaultFont + "\" is not listed");
}

const FontTable::Entry* FontTable::Find(std::string_view name) const {
    if (name.empty()) name = defaultFont;
    for (const Entry& e : fonts)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace engine
