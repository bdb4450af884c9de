// UI services for framework tests: a registry over the flag, layering and popup services, with
// small canvas and layer prototypes written into a temporary assets folder.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/support/service_fixture.h"
#include "framework/support/temp_assets.h"

namespace fwtest {

// Two canvases: "Main" (the default, overlay; layers "Screens" (default) and "Popups") and
// "Side" (camera space; layers "Low" and "High", no default layer).
inline const char* kTwoCanvases = R"({ "DefaultCanvasID": "Main", "entries": [
    { "key": "Main", "result": { "orderInLayer": 5, "defaultLayer": "Screens",
        "layers": [ { "id": "Popups", "priority": 10 }, { "id": "Screens", "priority": 0 } ] } },
    { "key": "Side", "result": { "isOverlay": false, "planeDistance": 7,
        "layers": [ { "id": "Low", "priority": 0 }, { "id": "High", "priority": 1 } ] } } ] })";

class UiServices {
  public:
    using FlagService = corvant::plinth::services::flags::FlagService;
    using LayeringService = corvant::plinth::services::layering::LayeringService;
    using PopupService = corvant::plinth::services::popups::PopupService;

    // `popupList` is the JSON array of the popup database.
    explicit UiServices(engine::Engine& engine, const std::string& layeringConfigs = kTwoCanvases,
                        const std::string& popupList = "[]")
        : assets(engine) {
        assets.Write("ui/canvas.template.json", R"({ "name": "Canvas", "components": [
            { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "SortedInsertGroup" },
            { "type": "LayeredCanvas", "layerPrototype": "template:ui/layer.template.json" } ] })");
        assets.Write("ui/layer.template.json", R"({ "name": "Layer", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "UILayer" }, { "type": "SortedInsertElement" } ] })");
        assets.Write("ui/configs.json", layeringConfigs);
        assets.Write("ui/popups.json", "{ \"popupList\": " + popupList + " }");
        registry =
            &StartRegistry(engine, assets,
                           {R"({"type": "FlagService"})",
                            R"({"type": "LayeringService", "configs": "asset:ui/configs.json",
                 "canvasPrototype": "template:ui/canvas.template.json"})",
                            R"({"type": "PopupService", "database": "asset:ui/popups.json"})"});
    }

    FlagService& Flags() { return *registry->SafeInitializeService<FlagService>(); }
    LayeringService& Layering() {
        Flags();
        return *registry->SafeInitializeService<LayeringService>();
    }
    PopupService& Popups() {
        FlagService& f = Flags();
        LayeringService& l = Layering();
        return *registry->SafeInitializeService<PopupService>(
            [&](PopupService& p) { p.Prepare(f, l); });
    }

    TempAssets assets;
    corvant::plinth::services::ServiceManager* registry = nullptr;
};

}  // namespace fwtest
