/*
 * Swaps shared materials between their own colours and the palette's. The former are remembered by
 * position, so entries must keep its order and length while the palette is worn.
 */
#include "game/settings/colour_palette.h"

namespace corvant::tessel::settings {

void ColourPalette::Entry::Describe(engine::Fields& f) {
    f.Required("material", material);
    f.Required("color", color);
    if (f.loading() && f.Enter("emission", false)) {
        engine::Color c;
        f.Visit(c);
        emission = c;
        f.Leave();
    }
}

void ColourPalette::Describe(engine::Fields& f) {
    f.Required("entries", entries);
}

void ColourPalette::Wear(bool on) {
    // Without this, wearing twice would record the palette's own colours as the originals.
    if (on == worn_) return;
    if (on) {
        originals_.clear();
        // All looks are read before the first write, so a material listed twice has its true
        // colours in both records.
        for (const Entry& e : entries)
            originals_.push_back({e.material->color(), e.material->emission()});
        for (const Entry& e : entries) {
            e.material->SetColor(e.color);
            if (e.emission) e.material->SetColor(engine::Material::kEmissionColor, *e.emission);
        }
    } else {
        for (std::size_t i = entries.size(); i-- > 0;) {
            entries[i].material->SetColor(originals_[i].color);
            entries[i].material->SetColor(engine::Material::kEmissionColor, originals_[i].emission);
        }
    }
    worn_ = on;
}

}  // namespace corvant::tessel::settings
