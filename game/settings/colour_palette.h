// ColourPalette: another look for shared materials, set by designers in an asset. Wearing it
// writes each listed colour into its material (every renderer that shares the material follows);
// taking it off puts the colours back as they were before it was first worn.
//
//   { "entries": [ { "material": "asset:materials/piece.json", "color": "#F0E442",
//                    "emission": "#000000" } ] }
#pragma once

#include <optional>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace corvant::tessel::settings {

class ColourPalette : public engine::DataAsset {
  public:
    struct Entry {
        engine::AssetRef<engine::Material> material;
        engine::Color color;
        // Left as it is when not given.
        std::optional<engine::Color> emission;
        void Describe(engine::Fields& f);
    };

    std::vector<Entry> entries;

    void Describe(engine::Fields& f) override;
    void Wear(bool on);
    bool worn() const { return worn_; }

  private:
    struct Original {
        engine::Color color;
        engine::Color emission;
    };
    std::vector<Original> originals_;
    bool worn_ = false;
};

}  // namespace corvant::tessel::settings
