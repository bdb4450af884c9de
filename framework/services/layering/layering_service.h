// LayeringService: creates, when it is spawned, every canvas of its configs with its layers, as
// children of its own object, so they live for the whole run. Canvases are found by id and layers
// by id within their canvas; an empty id means the default canvas or the canvas's default layer.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_database.h"
#include "engine/core/ref.h"
#include "framework/data/mapping/map_asset.h"
#include "framework/services/layering/layering_configs_asset.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::layering {

class LayeredCanvas;
class UILayer;

class LayeringService : public Service {
  public:
    void Describe(engine::Fields& f) override;

    // The default canvas for an empty id (null while there is none), else the canvas of that id;
    // an id without a canvas is a key-not-found error.
    LayeredCanvas* GetCanvas(std::string_view canvasID) const;
    // GetCanvas(canvasID).GetLayer(layerID); null when the id is empty and the canvas has no
    // default layer.
    UILayer* GetLayer(std::string_view canvasID, std::string_view layerID) const;
    // A layer of the default canvas.
    UILayer* GetLayer(std::string_view layerID) const { return GetLayer({}, layerID); }

    const LayeringConfigsAsset* configs() const { return configs_.get(); }
    LayeredCanvas* defaultCanvas() const { return defaultCanvas_.Get(); }

  protected:
    void OnSpawned() override;

  private:
    LayeredCanvas* SpawnCanvas(const LayeredCanvasSetup& setup, const std::string& id);

    engine::AssetRef<LayeringConfigsAsset> configs_;
    engine::TemplateRef canvasPrototype_;
    data::mapping::LookupMap<std::string, engine::Ref<LayeredCanvas>> canvasDict_;
    engine::Ref<LayeredCanvas> defaultCanvas_;
};

}  // namespace corvant::plinth::services::layering
