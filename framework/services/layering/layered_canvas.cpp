/*
 * Builds a canvas from its setup data and then serves its layers by id. Setup applies the drawing
 * settings, creates one layer per entry from the prototype, and resolves the default layer last.
 * Each new layer is named, given its priority and put into the sort group before it is entered in
 * layersDict_, which GetLayer and Insert depend on.
 */
#include "framework/services/layering/layered_canvas.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/requirements.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/services/layering/layering_extensions.h"
#include "framework/services/layering/ui_layer.h"
#include "framework/utils/extensions/instantiate_configured.h"
#include "framework/utils/sort_groups/sorted_insert_element.h"
#include "framework/utils/sort_groups/sorted_insert_group.h"

namespace corvant::plinth::services::layering {

using utils::sort_groups::SortedInsertElement;
using utils::sort_groups::SortedInsertGroup;

void LayeredCanvas::Describe(engine::Fields& f) {
    f("canvas", canvas_);
    f.Required("layerPrototype", layerPrototype_);
}

void LayeredCanvas::Setup(const LayeredCanvasSetup& configs) {
    // A canvas assigned through the described fields is kept; the one on the same object is only
    // the fallback.
    if (!canvas_) canvas_ = &engine::RequireSibling<engine::Canvas>(*this);
    engine::Canvas& c = *canvas_;
    c.SetSortingLayerName(configs.SortingLayerName);
    c.SetSortingOrder(configs.orderInLayer);
    c.SetRenderMode(configs.isOverlay ? engine::RenderMode::ScreenSpaceOverlay
                                      : engine::RenderMode::ScreenSpaceCamera);
    // An overlay canvas leaves the camera and plane distance as they were, so planeDistance has no
    // effect on it.
    if (!configs.isOverlay) {
        c.SetWorldCamera(engine::Camera::main());
        c.SetPlaneDistance(configs.planeDistance);
    }
    SpawnLayers(configs.layers);
    // Must follow SpawnLayers, since GetLayer finds only layers already in layersDict_. A default
    // layer id that matches no entry throws here instead of leaving the canvas without a default.
    defaultLayer_ = configs.defaultLayer.empty() ? nullptr : GetLayer(configs.defaultLayer);
}

UILayer* LayeredCanvas::GetLayer(std::string_view layerID) const {
    if (layerID.empty()) return defaultLayer_.Get();
    const auto* layer = layersDict_.TryGet(std::string(layerID));
    if (!layer)
        throw engine::KeyNotFoundError(
            engine::Format("canvas '{0}' has no layer '{1}'", sceneObject().name(), layerID));
    return layer->Get();
}

void LayeredCanvas::Insert(engine::SceneObject& obj, std::string_view layerID) {
    LayeringExtensions::MoveToLayer(obj, GetLayer(layerID));
}

void LayeredCanvas::SpawnLayers(const std::vector<LayeredCanvasSetup::Layer>& layerSetups) {
    // Fetched before the loop because ConfigureLayer inserts every layer through sorter_.
    sorter_ = &engine::RequireSibling<SortedInsertGroup>(*this);
    // Checked before the loop, so a missing prototype is an error even when the setup lists no
    // layers.
    if (!layerPrototype_) engine::ThrowMissing(*this, "its layerPrototype");
    for (const auto& setup : layerSetups) {
        // A repeated id fails before anything is built for it.
        if (layersDict_.Contains(setup.id))
            throw engine::DuplicateKeyError(engine::Format(
                "canvas '{0}': layer id '{1}' appears twice", sceneObject().name(), setup.id));
        UILayer* layer = utils::extensions::InstantiateConfigured<UILayer>(
            *layerPrototype_, &sceneObject(), [&](UILayer& l) { ConfigureLayer(l, setup); });
        // Added only once creation has succeeded, so a layer whose creation throws leaves no entry
        // under its id.
        layersDict_.Add(setup.id, layer);
    }
}

void LayeredCanvas::ConfigureLayer(UILayer& layer, const LayeredCanvasSetup::Layer& layerSetup) {
    layer.sceneObject().SetName(engine::Format("Layer: {0}", layerSetup.id));
    SortedInsertElement& element = layer.SortElement();
    // The priority is set before the insert because the group orders by it. Layers listed with
    // priorities 0, 10 and 0 draw from the bottom up as first, third, second.
    element.SetPriority(layerSetup.priority);
    sorter_->Insert(element);
}

}  // namespace corvant::plinth::services::layering
