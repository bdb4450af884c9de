/*
 * Tests that turn raw touches and mouse presses into directions or a drawn path. Each case feeds
 * positions and buttons into the input system, runs frames so the components can read them, then
 * checks what the component reports. The swipe cases run on a bare engine, while the tap and path
 * cases share a scene whose camera maps pixels to grid cells by a fixed scale. Input has to be fed
 * before the frame that should see it, and a direction lasts for a single frame, so the checks
 * follow that frame directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/template.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "game/ingame_scene/player_module/player_draw_path_input.h"
#include "game/ingame_scene/player_module/player_fixture.h"
#include "game/ingame_scene/player_module/player_swipe_input.h"
#include "game/ingame_scene/player_module/player_tap_input.h"

using namespace playertest;
using engine::TouchPhase;

namespace {

// The distance runs from the first sample to the last: 75 px a sample gives 4 x 75 = 300 px at
// sample 4 and passes, while 50 gives 200 and does not. After a swipe the samples start afresh, so
// the second one covers samples 5 to 9 and again measures 300 px, not 375.
TEST(SwipeInputTest, FastEnoughOverEnoughSamplesMakesASwipeOnItsDominantAxis) {
    struct Case {
        const char* what;
        Vec2 step;    // pixels per sample
        int samples;  // before the finger lifts
        // Zero-based sample indices at which a direction is expected while the finger is still
        // down.
        std::vector<int> swipeAt;
        // Expected direction of the last swipe in swipeAt; not compared when that list is empty.
        Vec2 delta;
        Vec2 onLift;  // what lifting the finger at the last sample recognises
    };
    // Samples 0.025 s apart: five span 0.1 s.
    const Case cases[] = {
        {"300 px over 0.1 s", {75, 0}, 5, {4}, {300, 0}, {}},
        {"200 px over 0.1 s", {50, 0}, 5, {}, {}, {}},
        {"four samples, however fast, until the finger lifts", {-500, 0}, 4, {}, {}, {-1500, 0}},
        {"two fast samples and a lift", {0, 200}, 2, {}, {}, {0, 200}},
        {"a diagonal counts as vertical", {75, 75}, 5, {4}, {0, 300}, {}},
        {"a second swipe five samples later", {0, -75}, 10, {4, 9}, {0, -300}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        auto& input = engine.GetSystem<engine::InputSystem>();
        input.SetTouchSupported(true);
        auto* swipe = engine.CreateObject("Player")->AddComponent<pm::PlayerSwipeInput>();
        std::vector<int> at;
        Vec2 delta;
        Vec2 p{500, 800};
        for (int i = 0; i < c.samples; ++i, p = p + c.step) {
            input.FeedTouch(0, i == 0 ? TouchPhase::Began : TouchPhase::Moved, p);
            engine.Frame(0.025f);
            // A non-zero direction marks the frame of recognition. If it lingered into the next
            // frame, an extra index would land in the list and the comparison with swipeAt would
            // fail.
            if (swipe->Direction() != Vec2{}) {
                at.push_back(i);
                delta = swipe->Direction();
                EXPECT_EQ(swipe->GetSwipeUp(), delta.y > 0);
                EXPECT_EQ(swipe->GetSwipeDown(), delta.y < 0);
                EXPECT_EQ(swipe->GetSwipeRight(), delta.x > 0);
            }
        }
        // The loop's last increment has moved p one step past the final sample, so the step is
        // taken back to lift the finger where it was last seen. Lifting at p would add a step to
        // the distance measured.
        input.FeedTouch(0, TouchPhase::Ended, p - c.step);
        engine.Frame(0.025f);
        EXPECT_EQ(swipe->Direction(), c.onLift);
        EXPECT_FALSE(swipe->isDragging());
        EXPECT_EQ(at, c.swipeAt);
        if (!c.swipeAt.empty()) {
            EXPECT_EQ(delta, c.delta);
        }
    }
}

// A camera looking straight down on the ground: 192 pixels a cell, cell (0, 0) at the centre.
class PointerInputTest : public ::testing::Test, public PlayerFixture {
  protected:
    PointerInputTest() {
        engine.GetSystem<engine::RenderSystem>().SetScreenSize({1080, 1920});
        engine::SceneObject* cam = engine.CreateObject("Camera");
        cam->SetPosition({0, 10, 0});
        cam->SetLocalEulerAngles({90, 0, 0});
        // Half the view height is 5 units, so 1920 pixels cover 10 units, which gives the 192 that
        // Pixel uses. Changing the size or the screen means changing Pixel too.
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
        engine.GetSystem<engine::EventSystem>();
        input().SetTouchSupported(true);
    }
    engine::InputSystem& input() { return engine.GetSystem<engine::InputSystem>(); }
    // Cell (1, 0) lands on pixel (732, 960); the cell's y runs up the screen because the camera
    // looks down with world z upwards.
    static Vec2 Pixel(Vec2 cell) { return {540 + 192 * cell.x, 960 + 192 * cell.y}; }
    engine::SceneObject* Tile(Vec2Int cell) {
        engine::SceneObject* t = engine.CreateObject("Tile");
        t->SetLayer(engine::Layers::NameToLayer("Ground"));
        t->SetPosition(grid->GridToWorld(cell));
        t->AddComponent<engine::BoxCollider>()->size = {1, 0.2f, 1};
        return t;
    }
    // The button stays down until Release is called, and nothing is processed until a frame runs.
    void Press(Vec2 pixel) {
        input().FeedMousePosition(pixel);
        input().FeedMouseButton(0, true);
    }
    void Release() { input().FeedMouseButton(0, false); }
};

TEST_F(PointerInputTest, ATapPointsFromTheCharacterUnlessAUiElementIsSelected) {
    assets.Write("tapper.template.json",
                 R"({ "name": "Tapper", "components": [ { "type": "PlayerTapInput", "mask": ["Ground"] } ] })");
    auto* tap = engine::Instantiate("tapper.template.json")->GetComponent<pm::PlayerTapInput>();
    // Standing off the origin shows that the direction is relative: a press on cell (3, 2) seen
    // from (1, 0) gives (2, 2), neither normalised nor snapped to an axis.
    tap->sceneObject().SetPosition({1, 0, 0});
    engine::SceneObject* ground = Tile({0, 0});
    // Widened from one cell to twenty, so the one collider lies under both presses.
    ground->GetComponent<engine::BoxCollider>()->size = {20, 0.2f, 20};
    Frames(1);
    Press(Pixel({3, 2}));
    Frames(1);
    EXPECT_NEAR(tap->Direction().x, 2, 1e-3f);
    EXPECT_NEAR(tap->Direction().y, 2, 1e-3f);
    Frames(1);
    EXPECT_EQ(tap->Direction(), Vec2{});  // only in the frame of the press
    Release();

    assets.Write("ui.template.json", R"({ "name": "UI", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [400, 400] },
          { "type": "Image" }, { "type": "Button" } ] } ] })");
    engine::Instantiate("ui.template.json");
    // These frames run between the release and the next press, so that one counts as a new press
    // on a button already in the scene.
    Frames(2);
    // This pixel is cell (0, 0), one cell left of the character, so without the button the
    // direction would be (-1, 0) and not zero.
    Press({540, 960});  // on the button, over the ground
    Frames(1);
    EXPECT_NE(engine.GetSystem<engine::EventSystem>().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(tap->Direction(), Vec2{});
}

class DrawPathTest : public PointerInputTest {
  protected:
    DrawPathTest() {
        assets.Write("walker.template.json", R"({ "name": "Walker", "components": [
            { "type": "GridMover", "configs": "asset:movement.json" },
            { "type": "PlayerDrawPathInput" }, { "type": "GridInput", "forceUseTouch": true } ] })");
        walker = engine::Instantiate("walker.template.json");
        path = walker->GetComponent<pm::PlayerDrawPathInput>();
        // The walker has a mover of its own; the fixture's inherited mover stays null here because
        // StartPlayer is not called.
        walkerMover = walker->GetComponent<corvant::grids::GridMover>();
        walkerMover->Init(*grid);
        for (int x = -2; x <= 2; ++x)
            for (int y = -1; y <= 4; ++y) Tile({x, y});
        Frames(2);
    }
    // Holds the button over each cell for two frames.
    void Draw(std::vector<Vec2> cells) {
        // The button goes down at the first cell and is still held on return, so a test that needs
        // it up calls Release itself.
        for (Vec2 c : cells) {
            input().FeedMousePosition(Pixel(c));
            if (c == cells.front()) input().FeedMouseButton(0, true);
            Frames(2);
        }
    }
    engine::SceneObject* walker;
    pm::PlayerDrawPathInput* path;
    corvant::grids::GridMover* walkerMover;
};

// The walker stands on (0, 0) and the stroke begins on (1, 0), so no tile of it is queued, not
// even the later ones.
TEST_F(DrawPathTest, TheFirstTileMustBeTheOneUnderTheCharacter) {
    EXPECT_FALSE(walkerMover->canMove);  // no path: it stands
    Draw({{1, 0}, {2, 0}});
    EXPECT_EQ(path->QueuedTiles(), 0u);
    EXPECT_FALSE(path->playerIsDrawing());
    EXPECT_FALSE(walkerMover->canMove);
}

// Returning to (0, 1) ends the stroke although the button is still held. The queue keeps (0, 1)
// and (0, 2), and the step back adds nothing to it.
TEST_F(DrawPathTest, SteppingBackEndsTheDrawingAndTheCharacterWalksToTheLastTileAndStops) {
    Draw({{0, 0}, {0, 1}, {0, 2}, {0, 1}});
    EXPECT_FALSE(path->playerIsDrawing());
    EXPECT_TRUE(walkerMover->canMove);
    // The tile under the character is reached at once; the two drawn after it are left.
    ASSERT_EQ(path->QueuedTiles(), 2u);
    EXPECT_EQ(path->QueuedTile(0)->position(), Vec3(0, 0, 1));
    EXPECT_EQ(path->QueuedTile(1)->position(), Vec3(0, 0, 2));
    Release();
    ASSERT_TRUE(RunUntil([&] { return path->QueuedTiles() == 0; }, 3));
    EXPECT_FALSE(walkerMover->canMove);
    const Vec3 stop = walker->position();
    EXPECT_NEAR(Vec3::Distance(stop, grid->GridToWorld(Vec2Int{0, 2})), 0, 0.2f);
    // Half a second at 4 cells a second would be two cells, so a mover that had not really stopped
    // would show here.
    Frames(32);
    EXPECT_EQ(walker->position(), stop);
}

}  // namespace
