// LayeringConfigsAsset: the designer's canvases, from canvas id to its setup, in the order the
// layering service creates them, and the id of the default canvas.
//     { "DefaultCanvasID": "Main",
//       "entries": [ { "key": "Main", "result": { "defaultLayer": "Screens", "layers": [...] } } ]
//       }
#pragma once

#include <string>
#include <vector>

#include "framework/data/mapping/map_asset.h"
#include "framework/services/layering/layered_canvas_setup.h"

namespace corvant::plinth::services::layering {

class LayeringConfigsAsset : public data::mapping::MapAsset<std::string, LayeredCanvasSetup> {
  public:
    using Entry = data::mapping::MapAssetEntry<std::string, LayeredCanvasSetup>;

    std::string DefaultCanvasID;

    void Describe(engine::Fields& f) override {
        f("DefaultCanvasID", DefaultCanvasID);
        MapAsset::Describe(f);
    }

  protected:
    std::vector<std::string> DefaultKeys() const override { return {DefaultCanvasID}; }
    bool IsEqual(const std::string& a, const std::string& b) const override { return a == b; }
    Entry BuildEntryFor(const std::string& key) const override { return Entry(key); }
};

}  // namespace corvant::plinth::services::layering
