/*
 * Builds every configured canvas once, at spawn, and answers lookups by id afterwards. OnSpawned
 * fills the map that GetCanvas searches, then resolves the default canvas through that same
 * lookup. GetLayer goes through GetCanvas too, so both share one rule for empty and unknown canvas
 * ids.
 */
#include "framework/services/layering/layering_service.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/requirements.h"
#include "framework/services/layering/layered_canvas.h"
#include "framework/utils/extensions/instantiate_configured.h"

namespace corvant::plinth::services::layering {

void LayeringService::Describe(engine::Fields& f) {
    f.Required("configs", configs_);
    f.Required("canvasPrototype", canvasPrototype_);
}

void LayeringService::OnSpawned() {
    // The map is made before the check below, so the path falls back to an empty string when no
    // configs are set.
    canvasDict_ = data::mapping::LookupMap<std::string, engine::Ref<LayeredCanvas>>(
        configs_ ? configs_->assetPath() : std::string());
    if (!configs_ || !canvasPrototype_)
        engine::ThrowMissing(*this, "its configs and canvasPrototype");
    for (const auto& entry : configs_->AllEntries()) {
        // A repeated id fails before a second canvas is built for it.
        if (canvasDict_.Contains(entry.key))
            throw engine::DuplicateKeyError(engine::Format("{0}: canvas id '{1}' appears twice",
                                                           configs_->assetPath(), entry.key));
        canvasDict_.Add(entry.key, SpawnCanvas(entry.result, entry.key));
    }
    // This has to follow the loop, because GetCanvas finds only canvases already added; a default
    // id that matches no entry throws here.
    if (!configs_->DefaultCanvasID.empty()) defaultCanvas_ = GetCanvas(configs_->DefaultCanvasID);
}

LayeredCanvas* LayeringService::GetCanvas(std::string_view canvasID) const {
    if (canvasID.empty()) return defaultCanvas_.Get();
    const auto* canvas = canvasDict_.TryGet(std::string(canvasID));
    if (!canvas)
        throw engine::KeyNotFoundError(engine::Format("there is no canvas '{0}'", canvasID));
    return canvas->Get();
}

UILayer* LayeringService::GetLayer(std::string_view canvasID, std::string_view layerID) const {
    LayeredCanvas* canvas = GetCanvas(canvasID);
    // An empty canvas id yields null while there is no default; that becomes an error, as there is
    // no canvas to ask for the layer.
    if (!canvas)
        throw engine::KeyNotFoundError(
            engine::Format("no default canvas is configured (asked for layer '{0}')", layerID));
    return canvas->GetLayer(layerID);
}

LayeredCanvas* LayeringService::SpawnCanvas(const LayeredCanvasSetup& setup,
                                            const std::string& id) {
    LayeredCanvas* canvas = utils::extensions::InstantiateConfigured<LayeredCanvas>(
        *canvasPrototype_, &sceneObject(), [&](LayeredCanvas& c) { c.Setup(setup); });
    // The id "Main" gives an object named "Layered Canvas: Main".
    canvas->sceneObject().SetName(engine::Format("Layered Canvas: {0}", id));
    return canvas;
}

}  // namespace corvant::plinth::services::layering
