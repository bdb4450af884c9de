// Templates and scene files built into a running engine with every game component registered:
// the first byte says which (even: a template, odd: a scene file), the rest is the file. Any
// file builds or is an engine::Error, never a crash.
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "fuzz_support.h"
#include "game/register_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool registered = [] {
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
    const bool scene = data[0] % 2 == 1;
    const std::string path =
        fuzz::WriteInput(scene ? "input.scene.json" : "input.template.json", data + 1, size - 1);
    engine::AssetDatabase assets(fuzz::ScratchAssets());
    engine::Engine engine;
    engine.SetAssets(&assets);
    try {
        if (scene)
            engine::InstantiateSceneFile(engine, assets, path);
        else
            engine::Instantiate(path);
    } catch (const engine::Error&) {
    }
    return 0;
}
