// The shipped in-game scene plays its effects where the player can read them, each one placed
// on the template it belongs to with no effect service: a burst where a piece is collected (a
// bigger one for a super piece) with a "+1" rising from it, the door's puff in its gap, the
// character's death; a reload takes a playing effect with its scene; the ground motes cover the
// current room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/pieces/collectable_piece.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/ingame_scene/ui/match_result_popup.h"
#include "game/ingame_scene/vfx/ground_particles.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"
#include "support/alloc_counter.h"

namespace {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::services::popups::PopupService;
namespace ts = corvant::tessel;

std::size_t LiveParticles(const engine::SceneObject& root) {
    std::size_t n = 0;
    for (auto* ps : root.GetComponentsInChildren<engine::ParticleSystem>())
        n += ps->particleCount();
    return n;
}

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

class ShippedEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ts::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine.SetPlatform(&platform);
        engine.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        engine.LoadSceneNow(0);
        Step(2);
        // Into the match, past the help screen.
        Body().Mover().TurnTo({-1, 0});
        Step(1);
        ServiceManager::Get<PopupService>()->HidePopup<ts::ingame_scene::ui::HelpPopup>();
        Step(1);
        // The first room's own pieces are cleared, so only the items a test drops burst.
        for (auto* piece : Scene().roomsParent->GetComponentsInChildren<ts::ingame_scene::pieces::CollectablePiece>())
            engine::Destroy(&piece->sceneObject());
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60);
    }
    ts::ingame_scene::TesselIngameScene& Scene() {
        return *ServiceManager::Get<ts::TesselGameService>()->ActiveScene();
    }
    ts::ingame_scene::player_module::PlayerBody& Body() { return *Scene().PlayerBody(); }
    // Puts an item of `path` where the character stands, for its piece trigger to collect.
    engine::SceneObject& DropOnCharacter(const char* path) {
        engine::SceneObject* item = engine::Instantiate(path, Scene().roomsParent.Get());
        item->SetPosition(Body().sceneObject().position());
        return *item;
    }
    void Kill() {
        Scene().player()->HitBy(
            *Scene().hazard->sceneObject().GetComponent<ts::ingame_scene::hazards::Hazard>());
    }

    engine::CapturingSink log;
    platform::headless::HeadlessPlatform platform;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
};

TEST_F(ShippedEffectsTest, CollectingAPiecePlaysItsBurstWhereItStoodAndASuperPieceABiggerOne) {
    std::size_t peaks[2] = {0, 0};
    int i = 0;
    for (const char* path :
         {"templates/items/piece.template.json", "templates/items/super_piece.template.json"}) {
        SCOPED_TRACE(path);
        engine::SceneObject& item = DropOnCharacter(path);
        const engine::Vec3 model = item.Find("Model")->position();
        engine::Ref<engine::SceneObject> burst = item.Find("Burst");
        EXPECT_FALSE(burst->activeSelf());
        Step(2);
        ASSERT_TRUE(burst->ActiveInHierarchy());
        ExpectNear(burst->position(), model);
        // A "+1" rises from where the piece stood.
        auto& plusOne = *burst->Find("PlusOne")->GetComponent<engine::ParticleSystem>();
        ASSERT_EQ(plusOne.particles().size(), 1u);
        const engine::Vec3 from = plusOne.WorldPosition(plusOne.particles()[0]);
        for (int frame = 0; frame < 60 && burst; ++frame) {
            peaks[i] = std::max(peaks[i], LiveParticles(*burst));
            if (frame == 30) {
                ASSERT_EQ(plusOne.particles().size(), 1u);
                const engine::Vec3 now = plusOne.WorldPosition(plusOne.particles()[0]);
                EXPECT_GT(now.y, from.y + 0.3f);
                EXPECT_NEAR(now.x, from.x, 1e-3);
            }
            Step(1);
        }
        EXPECT_FALSE(burst);  // done, gone
        ++i;
    }
    EXPECT_GE(peaks[0], 10u);
    EXPECT_GT(peaks[1], peaks[0]);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, ""), 0u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(ShippedEffectsTest, OpeningADoorPlaysTheDoorEffectInItsGap) {
    ts::ingame_scene::doors::Door& door = *Scene().CurrentRoom()->Door();
    const engine::Vec3 gap = door.sceneObject().Find("HitBox")->position();
    engine::Ref<engine::SceneObject> effect = door.sceneObject().Find("OpenEffect");
    ASSERT_TRUE(effect);
    door.OnOpenStart();
    EXPECT_FALSE(effect->activeSelf());
    door.Open([] {});
    ASSERT_TRUE(effect->ActiveInHierarchy());
    ExpectNear(effect->position(), gap);
    Step(30);  // past the key frame's flash
    ASSERT_TRUE(effect);
    EXPECT_GT(LiveParticles(*effect->Find("Flash")), 0u);
    Step(60);
    // Done: switched off, kept with its door, whose tree the next room is built in.
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(ShippedEffectsTest, DeathPlaysItsEffectAndAReloadMidBurstLeavesNothingBehind) {
    engine::Ref<engine::SceneObject> burst =
        DropOnCharacter("templates/items/piece.template.json").Find("Burst");
    Step(2);
    ASSERT_TRUE(burst->ActiveInHierarchy());
    const engine::Vec3 center = Body().Center();
    engine::Ref<engine::SceneObject> death = Body().sceneObject().Find("DeathEffect");
    ASSERT_TRUE(death);
    EXPECT_FALSE(death->activeSelf());
    Kill();
    ASSERT_TRUE(death->ActiveInHierarchy());
    ExpectNear(death->position(), center);
    Step(2);
    EXPECT_GT(LiveParticles(*death), 20u);

    // Retry as soon as the result is up, while the burst and the death still play: they go with
    // their scene.
    Step(static_cast<int>(ts::ingame_scene::TesselIngameScene::kDeathBeat * 60));
    ASSERT_TRUE(burst && death);
    ServiceManager::Get<PopupService>()->HidePopup<ts::ingame_scene::ui::MatchResultPopup>();
    Step(3);
    EXPECT_FALSE(burst);
    EXPECT_FALSE(death);
    Step(60);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(ShippedEffectsTest, TheGroundMotesCoverTheCurrentRoomAndFollowTheCharacter) {
    auto* ground = engine.FindObjectOfType<ts::ingame_scene::vfx::GroundParticles>();
    ASSERT_NE(ground, nullptr);
    auto* motes = ground->sceneObject().GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(motes, nullptr);
    const float width = static_cast<float>(Scene().CurrentRoom()->Size().x);
    EXPECT_FLOAT_EQ(motes->shapeRadius(), (width - 2) * 0.5f);
    const float z = ground->sceneObject().position().z;
    auto& mover = Body().Mover();
    mover.MoveToInstant(
        {static_cast<int32_t>(mover.GridPos().x), static_cast<int32_t>(mover.GridPos().y) + 3});
    Step(60);
    EXPECT_NEAR(ground->sceneObject().position().z, z + 3, 1e-2);
    EXPECT_GT(motes->particleCount(), 0u);
}

// The frames while the burst of a collected piece plays and ends.
TEST_F(ShippedEffectsTest, FramesWhileABurstPlaysAndEndsAllocateNothing) {
    // The chasing hazard stands still: its wide volume files itself into contact-hash buckets it
    // has never been in as it climbs, which is not what this measures.
    Scene().hazard->SetEnabled(false);
    // The character stands, so that it meets no wall during the measured frames.
    Body().Mover().canMove = false;
    for (int warm = 0; warm < 3; ++warm) {  // buffers grow to what a collection needs
        DropOnCharacter("templates/items/piece.template.json");
        Step(60);
    }
    engine::Ref<engine::SceneObject> burst =
        DropOnCharacter("templates/items/piece.template.json").Find("Burst");
    Step(3);
    ASSERT_TRUE(burst->activeSelf());  // collected, the burst plays
    test_support::AllocationScope allocations;
    Step(57);
    EXPECT_FALSE(burst);
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
