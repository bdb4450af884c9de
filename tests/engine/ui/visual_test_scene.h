// A test engine with the project's assets (fonts.json) and the engine's component types, that
// builds scenes from template text.
#pragma once

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace visual_test {

// Tests build a scene first and then reach the engine's systems through the accessors. The
// component registry is shared, so constructing a second scene in the same process registers the
// component types again.
struct VisualScene {
    engine::Engine engine;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    int built = 0;

    VisualScene() {
        engine.SetFailFast(true);
        engine.SetAssets(&assets);
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    }
    engine::SceneObject* Build(const std::string& json, engine::SceneObject* parent = nullptr) {
        // The counter gives each call its own path, starting with tests/visual1.template.json, so
        // a second Build on the same scene does not replace the text of the first.
        const std::string path = "tests/visual" + std::to_string(++built) + ".template.json";
        assets.PutTemplateText(path, json);
        return engine::Instantiate(path, parent);
    }
    // The systems are looked up on each call, so no pointer to them is kept here.
    engine::RenderSystem& render() { return engine.GetSystem<engine::RenderSystem>(); }
    engine::EventSystem& events() { return engine.GetSystem<engine::EventSystem>(); }
    const engine::DrawList& Draw() { return render().BuildDrawList(); }
};

}  // namespace visual_test
