// LayeredCanvasSetup: how one canvas of the layering service is drawn and which layers it holds.
//     { "SortingLayerName": "Default", "orderInLayer": 10, "isOverlay": true, "planeDistance": 100,
//       "defaultLayer": "Screens", "layers": [ { "id": "Screens", "priority": 0 } ] }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace corvant::plinth::services::layering {

struct LayeredCanvasSetup {
    struct Layer {
        std::string id;
        // A higher priority draws above a lower one.
        int32_t priority = 0;
        void Describe(engine::Fields& f) {
            f.Required("id", id);
            f("priority", priority);
        }
    };

    std::string SortingLayerName;
    int32_t orderInLayer = 0;
    // Off: drawn in screen space through the main camera, planeDistance in front of it.
    bool isOverlay = true;
    float planeDistance = 100;
    // Empty: the canvas has no default layer.
    std::string defaultLayer;
    std::vector<Layer> layers;

    void Describe(engine::Fields& f) {
        f("SortingLayerName", SortingLayerName);
        f("orderInLayer", orderInLayer);
        f("isOverlay", isOverlay);
        f("planeDistance", planeDistance);
        f("defaultLayer", defaultLayer);
        f("layers", layers);
    }
};

}  // namespace corvant::plinth::services::layering
