// The character in the shipped scene wears the whole look of each skin: the body's material and
// mesh at the skin's size standing on the floor, the face on the body's top, and the trail
// only for skins that have one.
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "framework/services/service_manager.h"
#include "game/customization/customization_service.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "game/store/tessel_store_service.h"
#include "game/store/unlockables/unlockable_skin.h"
#include "game/tessel_game_service.h"
#include "platform/headless/headless_platform.h"

namespace {

using corvant::plinth::services::ServiceManager;
namespace ts = corvant::tessel;

// Boots the shipped project with no window, then walks through the store's items in one running
// scene. Each pass sets a skin through the customization service and reads the result from the
// same four objects under the player's model, so state left over from the skin before is part of
// what is tested.
TEST(SkinLookTest, TheCharacterWearsEachSkinsMeshSizeFaceAndTrail) {
    ts::RegisterGameComponents(engine::ComponentRegistry::Global());
    platform::headless::HeadlessPlatform platform;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
    engine.SetFailFast(true);
    engine.SetPlatform(&platform);
    engine.SetAssets(&assets);
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
    engine.LoadSceneNow(0);
    // These frames come before the lookups because the chain below dereferences the service, the
    // active scene and the player body without a null check.
    engine.Frame(1.f / 60);
    engine.Frame(1.f / 60);

    // The references taken here are kept for the whole loop, so a change of skin has to alter
    // these objects in place and not replace them.
    engine::SceneObject& model = *ServiceManager::Get<ts::TesselGameService>()
                                      ->ActiveScene()
                                      ->PlayerBody()
                                      ->sceneObject()
                                      .Find("Model");
    engine::SceneObject& body = *model.Find("Body");
    const engine::SceneObject& face = *model.Find("Face");
    auto& renderer = *body.GetComponent<engine::MeshRenderer>();
    auto& trail = *model.Find("Trail")->GetComponent<engine::ParticleSystem>();
    auto& customization = *ServiceManager::Get<ts::customization::CustomizationService>();
    for (const auto& item :
         ServiceManager::Get<ts::store::TesselStoreService>()->AllUnlockables()) {
        // A cast to a reference throws std::bad_cast for an item of another type, so such an item
        // in the store fails the test instead of being skipped.
        auto& skin = dynamic_cast<ts::store::unlockables::UnlockableSkin&>(*item);
        const auto& look = skin.skinAsset();
        SCOPED_TRACE(look.assetPath());
        customization.SetActiveSkin(skin);
        // Half a second at 60 frames a second: enough for a new trail to build up more than three
        // particles, and for those of the previous skin to be gone before a count of zero is
        // expected.
        for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60);
        EXPECT_EQ(renderer.sharedMaterial(), skin.Material());
        EXPECT_EQ(renderer.mesh(), look.bodyMesh);
        // The built-in cylinder is 2 high, the other bodies 1: the sizes come out alike.
        const float meshHeight = look.bodyMesh == engine::MeshId::Cylinder ? 2.f : 1.f;
        // With bodyScale.y at 1 the height must be 0.9: a cylinder gets there with a local scale
        // of 0.45, another mesh with 0.9. The body's centre is then at 0.45 and the face at 0.9.
        const float height = body.localScale().y * meshHeight;
        EXPECT_NEAR(height, 0.9f * look.bodyScale.y, 1e-4);
        EXPECT_NEAR(body.localPosition().y - height / 2, 0.f, 1e-4);  // on the floor
        EXPECT_NEAR(face.localPosition().y, height, 1e-4);
        // An alpha of zero in trailColor is how a skin says it has no trail.
        EXPECT_EQ(trail.isEmitting(), look.trailColor.a > 0);
        if (look.trailColor.a > 0)
            EXPECT_GT(trail.particleCount(), 3u);
        else
            EXPECT_EQ(trail.particleCount(), 0u);
    }
}

}  // namespace
