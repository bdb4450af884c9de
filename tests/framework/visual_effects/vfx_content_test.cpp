// The shipped effects: each one, placed switched off as the templates place it, switched on and
// run by a call list, shows particles, fires its key frame and ends on its own within two
// seconds, with no effect service running.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/scene_object.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "framework/register_components.h"
#include "framework/services/visual_effects/visual_effect_base.h"

namespace {

using namespace corvant::plinth::services::visual_effects;

std::size_t LiveParticles(const engine::SceneObject& root) {
    std::size_t n = 0;
    for (auto* ps : root.GetComponentsInChildren<engine::ParticleSystem>())
        n += ps->particleCount();
    return n;
}

TEST(VfxContentTest, EveryShippedEffectShowsParticlesAndEndsWithinTwoSeconds) {
    engine::Engine engine;
    engine.SetFailFast(true);
    engine::AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    engine.SetAssets(&assets);
    corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());

    for (const char* path :
         {"vfx/piece_collected.template.json", "vfx/super_piece_collected.template.json",
          "vfx/door_opening.template.json", "vfx/character_death.template.json"}) {
        SCOPED_TRACE(path);
        engine::InstantiateOptions off;
        off.inactive = true;
        engine::SceneObject* object = engine::Instantiate(path, nullptr, off);
        ASSERT_NE(object, nullptr);
        auto* fx = object->GetComponent<VisualEffectBase>();
        ASSERT_NE(fx, nullptr);
        bool keyframe = false, complete = false;
        fx->AddKeyframeListener([&] { keyframe = true; });
        fx->AddCompleteListener([&] { complete = true; });
        engine::Ref<engine::SceneObject> ref = object;
        object->SetActive(true);
        fx->Run();
        std::size_t peak = 0;
        for (int frame = 0; frame < 120 && !complete; ++frame) {
            engine.Frame(1.f / 60);
            if (ref && ref->activeSelf()) peak = std::max(peak, LiveParticles(*ref));
        }
        EXPECT_TRUE(complete);
        EXPECT_TRUE(keyframe);
        EXPECT_GE(peak, 5u);
        // Done: a fresh effect is gone, a reusable one is switched off for its next run.
        engine.Frame(1.f / 60);
        EXPECT_TRUE(!ref || !ref->activeSelf());
    }
}

}  // namespace
