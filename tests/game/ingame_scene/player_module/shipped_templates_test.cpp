/*
 * Checks that the templates in the project's own asset folder instantiate with their components
 * and references in place. Unlike tests that write small templates of their own, these read the
 * real files, so renaming a child, a component or a referenced asset there can break them. No
 * frames are run: each test looks at the objects as they are right after instantiation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "game/ingame_scene/hazards/approaching_hazard.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/hazards/spitter.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"
#include "game/ingame_scene/pieces/collectable_piece.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/player_module/player_hitbox.h"
#include "game/ingame_scene/player_module/player_swipe_input.h"
#include "game/ingame_scene/rooms/room_skin.h"
#include "game/register_components.h"

namespace {

namespace hz = corvant::tessel::ingame_scene::hazards;
namespace pm = corvant::tessel::ingame_scene::player_module;
using corvant::grids::Direction;

class ShippedTemplatesTest : public ::testing::Test {
  protected:
    // The assets, component types and project settings are set up here because the tests
    // instantiate templates straight away.
    ShippedTemplatesTest() : db(TESSEL_SOURCE_ASSETS) {
        engine.SetFailFast(true);
        engine.SetAssets(&db);
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        db.Load<engine::ProjectSettings>("project.json")->Apply(engine);
    }
    // Declared before the engine, which is given a pointer to it, so that it is built first and
    // destroyed last.
    engine::AssetDatabase db;
    engine::Engine engine;
};

TEST_F(ShippedTemplatesTest, TheCharacterCarriesItsMoverSwipeInputTailVolumesAndCentre) {
    engine::SceneObject* o = engine::Instantiate("templates/character/player.template.json");
    auto* body = o->GetComponent<pm::PlayerBody>();
    ASSERT_NE(body, nullptr);
    // A reference that did not resolve converts to false, so one missing link fails the whole
    // condition without telling which.
    EXPECT_TRUE(body->mover && body->tail && body->pieceTrigger && body->doorTrigger &&
                body->centerRef && body->input);
    // The input must have picked the swipe component on this same object as its source of
    // directions, not merely have some provider.
    EXPECT_EQ(body->input->directionProvider(), o->GetComponent<pm::PlayerSwipeInput>());
    EXPECT_TRUE(body->tail->tailElementPrototype);
    EXPECT_NE(o->Find("Hitbox")->GetComponent<pm::PlayerHitbox>(), nullptr);
}

TEST_F(ShippedTemplatesTest, RoomItemsHazardsAndProjectilesAreWired) {
    // The room skin names the item templates of this folder.
    EXPECT_NO_THROW(db.Load<corvant::tessel::ingame_scene::rooms::RoomSkin>(
                          "rooms/skin/room_skin.json")
                        ->Load());
    // The two piece templates have the same parts and are told apart by the isSuper flag.
    struct Case {
        const char* path;
        bool isSuper;
    };
    for (const Case c : {Case{"templates/items/piece.template.json", false},
                         Case{"templates/items/super_piece.template.json", true}}) {
        auto* piece = engine::Instantiate(c.path)
                          ->GetComponent<corvant::tessel::ingame_scene::pieces::CollectablePiece>();
        // A failed ASSERT leaves the whole test, so the templates after it go unchecked; the
        // streamed path names the one at fault.
        ASSERT_NE(piece, nullptr) << c.path;
        EXPECT_EQ(piece->isSuper, c.isSuper);
        EXPECT_TRUE(piece->hitbox && piece->mesh);
    }
    struct Spit {
        const char* path;
        Direction a, b;
    };
    for (const Spit s : {Spit{"templates/items/vert_spitter.template.json", Direction::Up, Direction::Down},
                         Spit{"templates/items/hor_spitter.template.json", Direction::Left, Direction::Right}}) {
        auto* spitter = engine::Instantiate(s.path)->GetComponent<hz::Spitter>();
        ASSERT_NE(spitter, nullptr) << s.path;
        // The comparison depends on order, so a template listing Down before Up would fail too.
        EXPECT_EQ(spitter->directions, (std::vector<Direction>{s.a, s.b}));
        EXPECT_TRUE(spitter->Hazard() && spitter->Hazard()->checker && spitter->top);
        EXPECT_FALSE(spitter->chargeSoundId.empty());
    }
    auto* shot = engine::Instantiate("templates/hazards/projectile.template.json")
                     ->GetComponent<hz::SpitterProjectile>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->segments.size(), 3u);
    // Has to be an ASSERT, since the next line indexes the first hazard and an empty list would be
    // read out of bounds.
    ASSERT_EQ(shot->hazards.size(), 1u);
    EXPECT_TRUE(shot->hazards[0]->IsProjectile());
    // The chaser needs both components on its root object, as GetComponent is asked there and not
    // on a child.
    auto* chaser = engine::Instantiate("templates/hazards/approaching_hazard.template.json");
    EXPECT_NE(chaser->GetComponent<hz::ApproachingHazard>(), nullptr);
    EXPECT_NE(chaser->GetComponent<hz::Hazard>(), nullptr);
}

}  // namespace
