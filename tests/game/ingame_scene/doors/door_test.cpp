// Doors: the label, the watch over the carried count, the opening sequence with and without
// hazards, and the activated picture and material.
#include "game/ingame_scene/doors/door.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_image.h"
#include "game/ingame_scene/doors/door_image_switcher.h"
#include "game/ingame_scene/doors/door_material_switcher.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"
#include "grids/world_grid.h"

using corvant::tessel::ingame_scene::doors::Door;
using corvant::tessel::ingame_scene::doors::DoorImageSwitcher;
using corvant::tessel::ingame_scene::doors::DoorMaterialSwitcher;
using corvant::tessel::ingame_scene::hazards::Hazard;
using corvant::tessel::ingame_scene::player_module::IngameSceneLink;
using corvant::tessel::ingame_scene::player_module::Player;
using engine::Vec3;

namespace {

// The scene as a door reaches it through IngameSceneLink: it offers a player and a start event.
// The grid getter throws, so door code that came to need a grid would fail its test loudly instead
// of working on an invented one.
class SceneLink : public engine::Component, public IngameSceneLink {
  public:
    corvant::grids::WorldGrid& SceneGrid() override {
        throw engine::InvalidOperationError("no grid");
    }
    Player* ScenePlayer() override { return player; }
    engine::Event<>& SceneStartMatch() override { return startMatch; }
    // Room distance plays no part in these tests, so both arguments are ignored and the answer is
    // a plain yes.
    bool IsNearLiveRooms(engine::Vec2Int, int32_t) const override { return true; }
    Player* player = nullptr;
    engine::Event<> startMatch;
};

// Keeps one scene link active for the length of a test and records what the doors report. The
// counter and the log belong to the fixture, not to a door, so doors made in the same test add to
// the same values.
class DoorTest : public ::testing::Test {
  protected:
    DoorTest() {
        engine.SetFailFast(true);
        auto* link = engine.CreateObject("Scene")->AddComponent<SceneLink>();
        // The link gets its player before SetActive publishes it, so whoever looks the scene up
        // finds the player already there.
        link->player = &player;
        IngameSceneLink::SetActive(link);
    }
    // This body runs before the members are destroyed, and the link is a component owned by the
    // engine member. Clearing the active link here keeps it from pointing at a destroyed
    // component, and keeps it from leaking into the next test.
    ~DoorTest() override { IngameSceneLink::SetActive(nullptr); }

    // A door with a label and a canvas group of indicators, placed but not yet initialised.
    Door* MakeDoor() {
        auto* obj = engine.CreateObject("Door");
        Door* door = obj->AddComponent<Door>();
        door->text = engine.CreateObject("Label", obj)->AddComponent<engine::TextMesh>();
        door->indicators =
            engine.CreateObject("Indicators", obj)->AddComponent<engine::CanvasGroup>();
        // Listeners are attached before the caller runs Init or Open, so an event raised during
        // those calls is counted or logged too. The two logged names make the order of the opening
        // steps comparable as one list.
        door->OnCollectedEnough.AddListener([this] { ++enoughRaised; });
        door->WallOpenStart.AddListener([this] { log.push_back("wall"); });
        door->OpenSequenceEnd.AddListener([this] { log.push_back("end"); });
        return door;
    }
    // A hazard in the door's hierarchy at local x, with its hit volume.
    Hazard* AddHazard(Door& door, float x, bool active = true) {
        auto* obj = engine.CreateObject("Hazard", &door.sceneObject(), active);
        obj->SetLocalPosition({x, 0, 0});
        Hazard* h = obj->AddComponent<Hazard>();
        h->hitBox = obj->AddComponent<engine::BoxCollider>();
        return h;
    }
    // Steps of 1/60 s: 18 frames make 0.3 s and 90 make 1.5 s, which is how the frame counts in
    // the opening tests are to be read.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    }

    // Declared before the engine and therefore destroyed after it: doors and listeners torn down
    // with the engine can still reach the player they watched.
    Player player;
    engine::Engine engine;
    int enoughRaised = 0;
    std::vector<std::string> log;
};

}  // namespace

// Nobody enters the room here, so the label holds the plain remainder: 3 after Init, then one less
// for each ShowConsume. Reaching 0 with three received items still leaves the door unopened,
// because taking in pieces and opening are separate steps.
TEST_F(DoorTest, TheLabelShowsThePiecesStillNeeded) {
    Door* door = MakeDoor();
    door->Init(3);
    std::vector<std::string> shown = {door->text->text()};
    for (int i = 0; i < 3; ++i) {
        door->ShowConsume();
        shown.push_back(door->text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(door->receivedItems(), 3);
    EXPECT_FALSE(door->opened());
}

// Carrying nothing shows the bare requirement "3" and not "0/3". Counts 1 and 2 give "1/3" and
// "2/3", while 4 is capped to "3/3". From OnOpenStart on, the label is back to what is
// outstanding, so the next consumed piece turns "3" into "2".
TEST_F(DoorTest, WhileTheCharacterBringsPiecesTheLabelCountsThemAgainstTheRequirement) {
    player.SetPieceCount(0);
    Door* door = MakeDoor();
    door->Init(3);
    door->OnPlayerEnteredRoom();
    std::vector<std::string> shown = {door->text->text()};
    for (int carried : {1, 2, 4}) {
        player.SetPieceCount(carried);
        shown.push_back(door->text->text());
    }
    door->OnOpenStart();  // the pieces go in: what is still needed again
    shown.push_back(door->text->text());
    door->ShowConsume();
    shown.push_back(door->text->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "1/3", "2/3", "3/3", "3", "2"}));

    player.SetPieceCount(2);
    Door* next = MakeDoor();
    next->Init(3);
    EXPECT_EQ(next->text->text(), "3");  // not watching yet: the character is elsewhere
    next->OnPlayerEnteredRoom();
    EXPECT_EQ(next->text->text(), "2/3");
    next->OnPlayerLeftRoom();
    // Leaving brings back the bare requirement although the character still carries two pieces.
    EXPECT_EQ(next->text->text(), "3");
    door->OnPlayerLeftRoom();
}

TEST_F(DoorTest, EnteringWithEnoughRaisesAtOnce) {
    struct Case {
        int requirement, carried;
        bool raised;
    };
    // The comparison is "at least": 0 of 0 is enough with nothing in hand, 3 of 3 is the exact
    // boundary, 5 of 3 is a surplus, and 2 of 3 is one short.
    for (Case c : {Case{0, 0, true}, Case{3, 3, true}, Case{3, 5, true}, Case{3, 2, false}}) {
        SCOPED_TRACE("requirement " + std::to_string(c.requirement) + ", carrying " +
                     std::to_string(c.carried));
        // The counter outlives the doors of earlier cases, so it starts from zero again for each
        // one.
        enoughRaised = 0;
        player.SetPieceCount(c.carried);
        Door* door = MakeDoor();
        door->Init(c.requirement);
        EXPECT_EQ(door->text->text(), std::to_string(c.requirement));
        EXPECT_EQ(door->player(), &player);
        door->OnPlayerEnteredRoom();
        EXPECT_EQ(door->collectedEnough(), c.raised);
        EXPECT_EQ(enoughRaised, c.raised ? 1 : 0);
        // Ends this door's watch, so that the next case's change of count does not reach it.
        door->OnPlayerLeftRoom();
    }
}

TEST_F(DoorTest, WatchesTheCountOnlyWhileTheCharacterIsInItsRoomAndRaisesOnce) {
    Door* door = MakeDoor();
    door->Init(3);
    // Five would satisfy the requirement of three, but nobody is listening. The count goes back to
    // 0 before the entry, because entering with enough would raise the event at once.
    player.SetPieceCount(5);  // not in the room yet
    player.SetPieceCount(0);
    door->OnPlayerEnteredRoom();
    door->OnPlayerEnteredRoom();  // a second entry does not listen twice
    EXPECT_EQ(enoughRaised, 0);
    player.SetPieceCount(2);
    EXPECT_EQ(enoughRaised, 0);
    player.SetPieceCount(3);
    EXPECT_EQ(enoughRaised, 1);
    player.SetPieceCount(1);  // a drop below does not undo it, and the next rise is not news
    player.SetPieceCount(4);
    EXPECT_EQ(enoughRaised, 1);
    EXPECT_TRUE(door->collectedEnough());

    Door* other = MakeDoor();
    other->Init(6);
    // The character enters with 4 of 6 and leaves again, so the later jump to 9 must go unnoticed.
    other->OnPlayerEnteredRoom();
    other->OnPlayerLeftRoom();
    player.SetPieceCount(9);
    EXPECT_FALSE(other->collectedEnough());
}

TEST_F(DoorTest, WithoutAnActiveSceneThereIsNoPlayerToWatch) {
    // Takes back the link the fixture has just set. Init still passes without it; the player is
    // needed, and the exception thrown, only on entering the room.
    IngameSceneLink::SetActive(nullptr);
    Door* door = MakeDoor();
    door->Init(2);
    EXPECT_THROW(door->OnPlayerEnteredRoom(), engine::InvalidOperationError);
}

TEST_F(DoorTest, OpeningWithoutHazardsTakesTheFadeAndSwitchesTheDoorOffLater) {
    Door* door = MakeDoor();
    door->Init(1);
    // A negative value means "not called yet", which is what the EXPECT_LT below tests before the
    // time itself is checked.
    double calledAt = -1;
    const double start = engine.time().time;
    door->Open([&] {
        calledAt = engine.time().time - start;
        log.push_back("callback");
    });
    EXPECT_TRUE(door->opened());
    // The wall event comes from within Open, before a single frame has run; the end event and then
    // the callback wait for the fade.
    EXPECT_EQ(log, (std::vector<std::string>{"wall"}));
    Frames(17);  // 0.283 s
    EXPECT_LT(calledAt, 0);
    EXPECT_GT(door->indicators->alpha(), 0.f);
    // That makes 19 frames, or 0.317 s. The sequence is due at 0.3 s and can only finish on a
    // frame, hence the tolerance of one and a half frames.
    Frames(2);
    EXPECT_NEAR(calledAt, 0.3, 1.5 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"wall", "end", "callback"}));
    EXPECT_EQ(door->indicators->alpha(), 0.f);

    EXPECT_TRUE(door->sceneObject().activeSelf());
    Frames(88);  // 1.47 s after the sequence
    EXPECT_TRUE(door->sceneObject().activeSelf());
    // The door object outlasts its sequence by about 1.5 s: it is still on after 88 further frames
    // and off after 92.
    Frames(4);
    EXPECT_FALSE(door->sceneObject().activeSelf());
    // A door opens once; a second call throws even though the first sequence has long finished.
    EXPECT_THROW(door->Open(nullptr), engine::InvalidOperationError);
}

// The fade takes 0.3 s and the move another 0.3 s, so the callback is due at 0.6 s. Two hazards
// moved one after the other would need 0.9 s, so the time also shows that they go together.
TEST_F(DoorTest, OpeningMovesTheActiveHazardsAwayTogetherAfterTheFade) {
    Door* door = MakeDoor();
    Hazard* a = AddHazard(*door, -1);
    Hazard* b = AddHazard(*door, -2);
    Hazard* off = AddHazard(*door, -3, false);  // switched off: not the door's
    door->Init(2);
    ASSERT_EQ(door->hazards().size(), 2u);

    double calledAt = -1;
    const double start = engine.time().time;
    door->Open([&] { calledAt = engine.time().time - start; });
    // The hit volumes go off inside Open, ahead of the fade and the move, so the hazards can no
    // longer hit while they are still in place.
    EXPECT_FALSE(a->hitBox->enabled());
    EXPECT_FALSE(b->hitBox->enabled());
    EXPECT_TRUE(off->hitBox->enabled());
    Frames(17);
    EXPECT_EQ(a->sceneObject().localPosition(), (Vec3{-1, 0, 0}));  // still fading
    Frames(18);                                                     // 0.583 s
    EXPECT_LT(calledAt, 0);
    EXPECT_GT(a->sceneObject().localPosition().y, -1.f);
    Frames(2);
    EXPECT_NEAR(calledAt, 0.6, 1.5 / 60);
    EXPECT_EQ(a->sceneObject().localPosition(), (Vec3{-1, -1, 0}));
    EXPECT_EQ(b->sceneObject().localPosition(), (Vec3{-2, -1, 0}));
    // The hazard that was switched off is left out altogether: it keeps its enabled hit volume
    // above and its place here.
    EXPECT_EQ(off->sceneObject().localPosition(), (Vec3{-3, 0, 0}));
}

TEST_F(DoorTest, TheLookSwitchesWhenEnoughPiecesAreCarried) {
    Door* door = MakeDoor();
    // Created inactive, so that the components and their activated looks are in place before the
    // object is switched on further down.
    auto* lamp = engine.CreateObject("Lamp", &door->sceneObject(), false);
    auto* image = lamp->AddComponent<engine::UIImage>();
    auto* imageSwitch = lamp->AddComponent<DoorImageSwitcher>();
    imageSwitch->activated = std::make_shared<engine::Sprite>(
        "ready.png",
        std::make_shared<engine::Texture>("ready", 2, 2, engine::TextureFormat::Rgba8));
    auto* frame = engine.CreateObject("Frame", &door->sceneObject(), false);
    auto* renderer = frame->AddComponent<engine::MeshRenderer>();
    auto* materialSwitch = frame->AddComponent<DoorMaterialSwitcher>();
    materialSwitch->activated = std::make_shared<engine::Material>(engine::Color::Green());
    lamp->SetActive(true);  // the switchers find their door when created
    frame->SetActive(true);
    EXPECT_EQ(imageSwitch->door(), door);
    EXPECT_EQ(materialSwitch->ren(), renderer);

    door->Init(2);
    door->OnPlayerEnteredRoom();
    player.SetPieceCount(1);
    // One piece of two changes nothing. With the second, both looks switch inside the
    // SetPieceCount call, as no frame is run in this test.
    EXPECT_FALSE(image->sprite());
    EXPECT_NE(renderer->sharedMaterial(), materialSwitch->activated.shared());
    player.SetPieceCount(2);
    EXPECT_EQ(image->sprite(), imageSwitch->activated);
    EXPECT_EQ(renderer->sharedMaterial(), materialSwitch->activated.shared());
}
