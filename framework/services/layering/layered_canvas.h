// LayeredCanvas: one canvas of the layering service with its fixed stack of named layers. The
// layers are children of the canvas's object, kept in priority order by its SortedInsertGroup, so
// a higher priority draws above a lower one and, at equal priority, the later layer draws above.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/data/mapping/map_asset.h"
#include "framework/services/layering/layered_canvas_setup.h"

namespace engine {
class Canvas;
}
namespace corvant::plinth::utils::sort_groups {
class SortedInsertGroup;
}

namespace corvant::plinth::services::layering {

class UILayer;

class LayeredCanvas : public engine::Component {
  public:
    // "canvas" defaults to the Canvas on the same object.
    void Describe(engine::Fields& f) override;

    // Configures the canvas and creates its layers; once, while the canvas is being created.
    void Setup(const LayeredCanvasSetup& configs);
    // The default layer for an empty id (null when the canvas has none), else the layer of that
    // id; an id without a layer is a key-not-found error.
    UILayer* GetLayer(std::string_view layerID) const;
    UILayer* operator[](std::string_view layerID) const { return GetLayer(layerID); }
    // Moves the object onto that layer, keeping its world placement.
    void Insert(engine::SceneObject& obj, std::string_view layerID);

    engine::Canvas* canvas() const { return canvas_.Get(); }
    UILayer* defaultLayer() const { return defaultLayer_.Get(); }
    std::size_t LayerCount() const { return layersDict_.size(); }

  private:
    void SpawnLayers(const std::vector<LayeredCanvasSetup::Layer>& layerSetups);
    void ConfigureLayer(UILayer& layer, const LayeredCanvasSetup::Layer& layerSetup);

    engine::Ref<engine::Canvas> canvas_;
    engine::TemplateRef layerPrototype_;
    engine::Ref<utils::sort_groups::SortedInsertGroup> sorter_;
    data::mapping::LookupMap<std::string, engine::Ref<UILayer>> layersDict_;
    engine::Ref<UILayer> defaultLayer_;
};

}  // namespace corvant::plinth::services::layering
