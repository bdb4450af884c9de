// The shipped effect table: every effect builds, runs, shows particles and ends on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "framework/register_components.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"
#include "framework/services/visual_effects/vfx_service.h"

namespace {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::services::ServiceManagerPreset;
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
    auto preset = std::make_shared<ServiceManagerPreset>();
    preset->services = {engine::TemplateRef(assets.LoadTemplate("vfx/vfx_service.template.json"))};
    assets.Put("test/services.json", preset);
    auto* registry = engine.CreateObject("Services")->AddComponent<ServiceManager>();
    registry->SetPreset(assets.Load<ServiceManagerPreset>("test/services.json"));
    registry->Initialize();
    VfxService& vfx = *registry->SafeInitializeService<VfxService>();

    // Every id of the shipped table, pooled and fresh.
    std::vector<std::string> ids;
    for (const auto& m : vfx.database->idIndexedPrototypesPoolable) ids.push_back(m.key);
    for (const auto& m : vfx.database->idIndexedPrototypes) ids.push_back(m.key);
    EXPECT_GE(ids.size(), 4u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        bool keyframe = false, complete = false;
        VisualEffectBase* fx = vfx.RunById(id, nullptr, engine::Vec3{2, 0, 3}, [&](auto& e) {
            e.AddKeyframeListener([&] { keyframe = true; });
            e.AddCompleteListener([&] { complete = true; });
        });
        engine::Ref<engine::SceneObject> object = &fx->sceneObject();
        std::size_t peak = 0;
        for (int frame = 0; frame < 120 && !complete; ++frame) {
            engine.Frame(1.f / 60);
            if (object) peak = std::max(peak, LiveParticles(*object));
        }
        EXPECT_TRUE(complete);
        EXPECT_TRUE(keyframe);
        EXPECT_GE(peak, 5u);
    }
    // The pooled bursts went back to their pools, switched off.
    for (const auto& m : vfx.database->idIndexedPrototypesPoolable)
        EXPECT_EQ(vfx.FindPool(m.key)->pooledCount(), vfx.FindPool(m.key)->totalObjects()) << m.key;
}

}  // namespace
