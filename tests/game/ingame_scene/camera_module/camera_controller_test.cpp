// The game camera on the shipped in-game scene, run headless: where the pivot heads for, how the
// room holds it, how a switch of framing glides, and a fixed row offset.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "game/tessel_game_service.h"
#include "game/ingame_scene/camera_module/camera_controller.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"
#include "platform/headless/headless_platform.h"

namespace {

namespace cm = corvant::tessel::ingame_scene::camera_module;
using engine::Vec2;
using engine::Vec2Int;
using Configs = cm::CameraProfile::Configs;

constexpr float kDt = 1.f / 60;

TEST(CameraProfileClamp, HoldsTheTargetInsideTheRoomLessTheBorder) {
    // The limits come from the x parts alone: position.x - size.x / 2 + border on the left and
    // position.x + size.x / 2 - border on the right. For the room 11 wide around 4 they are 1 and
    // 7, so 0 becomes 1 and 9 becomes 7.
    struct Case {
        float x;
        Vec2Int position, size;
        float border, expected;
    };
    const Case cases[] = {
        // 12 cells wide around 0, border 3: the limits are -3 and 3.
        {-5, {0, 0}, {12, 12}, 3, -3},
        {1, {0, 0}, {12, 12}, 3, 1},
        {7.5f, {0, 0}, {12, 12}, 3, 3},
        {-3, {0, 0}, {12, 12}, 3, -3},
        // Odd widths halve by integer division: 11 wide around 4 gives 4 - 5 + 2 .. 4 + 5 - 2.
        {0, {4, 0}, {11, 11}, 2, 1},
        {9, {4, 0}, {11, 11}, 2, 7},
        // Narrower than twice the border: left limit 1 above right limit -1. Below the left
        // limit gives the left limit, anything else the right one.
        {-4, {0, 0}, {4, 4}, 3, 1},
        {0.5f, {0, 0}, {4, 4}, 3, 1},
        {1, {0, 0}, {4, 4}, 3, -1},
        {6, {0, 0}, {4, 4}, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cm::CameraProfile::ClampToRoom(c.x, c.position, c.size, c.border),
                        c.expected)
            << "x " << c.x << ", room at " << c.position.x << " of width " << c.size.x
            << ", border " << c.border;
}

TEST(CameraControllerStart, WithNoRunningSceneIsAnErrorNamingWhatIsMissing) {
    engine::Engine engine;
    // With fail-fast on, the error comes out of Frame(), where the catch below can see it.
    engine.SetFailFast(true);
    engine::SceneObject* pivot = engine.CreateObject("Pivot");
    auto* camera = engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    auto* controller = pivot->AddComponent<cm::CameraController>();
    // Pivot and camera are both set, so that the running scene is the one thing missing.
    controller->pivot = pivot;
    controller->camera = camera;
    try {
        engine.Frame(kDt);
        // FAIL() returns from the test and throws nothing, so the catch cannot swallow it.
        FAIL() << "expected an error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("running in-game scene"), std::string::npos)
            << e.what();
    }
}

// The shipped scene, loaded as the game loads it; the controller's settings can be replaced
// before its first frame.
class CameraTest : public ::testing::Test {
  protected:
    // The checks in here are EXPECT and not ASSERT, because a fatal check returns from its
    // function, which a constructor does not allow.
    CameraTest() : assets(TESSEL_SOURCE_ASSETS) {
        engine.SetFailFast(true);
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine.SetPlatform(&platform);
        engine.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        // No frame runs after the load. The controller exists but has not started, which is what
        // lets a test replace its settings before Begin().
        engine.LoadSceneNow(0);
        engine::SceneObject* pivotObject = engine.FindObject("CameraPivot");
        EXPECT_NE(pivotObject, nullptr);
        controller = pivotObject->GetComponent<cm::CameraController>();
        EXPECT_NE(controller, nullptr);
    }

    // Runs the scene's first frame: the scene starts, then the camera.
    void Begin() {
        engine.Frame(kDt);
        auto* game =
            corvant::plinth::services::ServiceManager::Get<corvant::tessel::TesselGameService>();
        ASSERT_NE(game, nullptr);
        scene = game->ActiveScene();
        ASSERT_NE(scene, nullptr);
        // These pointers are set here and not in the constructor because the scene becomes active
        // in its first frame. They stay good for the whole test, as nothing here reloads the
        // scene.
        mover = &scene->PlayerBody()->Mover();
        grid = &scene->WorldGrid();
        ASSERT_NE(controller->ActiveProfile(), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // In cells with their fractions, so a pivot between two columns or rows can be checked as
    // well.
    Vec2 PivotCell() const { return grid->WorldToGrid(controller->pivot->position()); }
    float Size() const { return controller->camera->orthographicSize(); }
    // The character held on `cell`.
    void PutCharacter(Vec2Int cell) {
        // Without this the character could walk on during the following frames and take the
        // camera's target with it.
        mover->canMove = false;
        mover->MoveToInstant(cell);
    }

    platform::headless::HeadlessPlatform platform;
    engine::Engine engine;
    engine::AssetDatabase assets;
    cm::CameraController* controller = nullptr;
    corvant::tessel::ingame_scene::TesselIngameScene* scene = nullptr;
    corvant::grids::GridMover* mover = nullptr;
    corvant::grids::WorldGrid* grid = nullptr;
};

TEST_F(CameraTest, ShippedSceneFramesTheCharacterAndTheRoomHoldsTheSidewaysPosition) {
    Configs c;
    c.fixateXOffset = true;  // the target's column is the character's
    c.lerpTime = 0.05f;
    controller->defaultConfigs = c;
    // Drops the shipped flag framings, so that the configuration above stays the active one.
    controller->setups.clear();
    Begin();
    corvant::tessel::ingame_scene::rooms::Room* room = scene->CurrentRoom();
    ASSERT_NE(room, nullptr);
    // The 3 is the border, which c leaves at its default. A room 12 wide around 0 gives the limits
    // -3 and 3.
    const int left = room->Position().x - room->Size().x / 2 + 3;
    const int right = room->Position().x + room->Size().x / 2 - 3;
    // In a room narrower than twice the border the limits would cross, and the checks below would
    // mean nothing.
    ASSERT_LT(left, right);
    // Not set by this test but measured from where the scene places the pivot, so it is read back
    // for the row checks.
    const float dy = controller->ActiveProfile()->gridOffset.y;

    const int y = room->Position().y;
    PutCharacter({left - 2, y});
    // One second is twenty times the lerp time, so what is left of the glide is far below the
    // tolerance.
    Frames(60);
    EXPECT_NEAR(PivotCell().x, static_cast<float>(left), 1e-3f);
    EXPECT_NEAR(PivotCell().y, static_cast<float>(y) + dy, 1e-3f);
    // One column inside the limit, where the pivot follows the character exactly.
    PutCharacter({left + 1, y});
    Frames(60);
    EXPECT_NEAR(PivotCell().x, static_cast<float>(left + 1), 1e-3f);
    // Beyond the right limit and two rows up: the column is held back while the row still follows,
    // since the room limits the sideways position alone.
    PutCharacter({right + 3, y + 2});
    Frames(60);
    EXPECT_NEAR(PivotCell().x, static_cast<float>(right), 1e-3f);
    EXPECT_NEAR(PivotCell().y, static_cast<float>(y + 2) + dy, 1e-3f);
    EXPECT_NEAR(Size(), c.size, 1e-3f);
}

TEST_F(CameraTest, SwitchingFramingByFlagGlidesTheSizeAndKeepsThePositionSteady) {
    Configs normal;
    normal.size = 9;
    normal.lerpTime = 0.2f;
    Configs wide = normal;
    // A copy that differs in size only, so any movement of the pivot during the switch would be
    // the switch's own doing.
    wide.size = 14;
    controller->defaultConfigs = normal;
    controller->setups = {{{"camera-test-wide"}, {}, wide}};
    Begin();
    // Holds the character on the cell it already occupies, so the target stays still while the
    // size changes.
    PutCharacter(mover->SnappedGridPos());
    Frames(120);
    ASSERT_NEAR(Size(), 9, 1e-3f);
    const engine::Vec3 settled = controller->pivot->position();
    cm::CameraProfile* before = controller->ActiveProfile();

    auto* flags = corvant::plinth::services::ServiceManager::Get<
        corvant::plinth::services::flags::FlagService>();
    flags->SetFlagToRaisedBy("camera-test-wide", "test");
    // The profile changes with the flag itself, before another frame runs; it is the size that
    // takes time.
    EXPECT_NE(controller->ActiveProfile(), before);
    float previous = Size();
    float largestStep = 0;
    int framesToNinetyPercent = -1;
    for (int i = 1; i <= 90; ++i) {
        Frames(1);
        EXPECT_GE(Size(), previous);  // never back, never past
        EXPECT_LE(Size(), 14 + 1e-4f);
        largestStep = std::max(largestStep, Size() - previous);
        previous = Size();
        // 13.5 is 9 plus 90 percent of the 5 units between the framings; the first frame to reach
        // it is kept.
        if (framesToNinetyPercent < 0 && Size() >= 13.5f) framesToNinetyPercent = i;
        EXPECT_NEAR((controller->pivot->position() - settled).Magnitude(), 0, 1e-4f);
    }
    EXPECT_NEAR(Size(), 14, 1e-2f);
    EXPECT_LT(largestStep, 1.f);  // 5 units over about 0.2 s at 60 frames is no jump
    // Together with the next line this puts ninety percent of the way between 0.1 and 0.75
    // seconds, neither a snap nor a crawl.
    EXPECT_GT(framesToNinetyPercent, 6);
    EXPECT_LT(framesToNinetyPercent, 45);

    flags->SetFlagToLoweredBy("camera-test-wide", "test");
    // The very same profile object comes back, not a new one built from the same settings.
    EXPECT_EQ(controller->ActiveProfile(), before);
    Frames(1);
    // Less than one of the five units may go in the first frame of the way back.
    EXPECT_GT(Size(), 13);  // on its way back, not snapped
    Frames(90);
    EXPECT_NEAR(Size(), 9, 1e-2f);
}

TEST_F(CameraTest, AFixedRowOffsetKeepsTheTargetFourRowsAheadWhereverThePivotStarted) {
    Configs c;
    c.fixateYOffset = true;
    c.gridOffset = {0, 4};
    // Without the room's limits the expected column is simply the character's plus the offset, on
    // every cell tried.
    c.clampByRoom = false;
    c.lerpTime = 0.05f;
    controller->defaultConfigs = c;
    controller->setups.clear();
    // A pivot far off its designed place changes the measured offsets, not the fixed one.
    controller->pivot->SetPosition({3, 0, -25});
    // Comes after the pivot is moved, because the offsets are measured when the controller starts.
    Begin();
    cm::CameraProfile& profile = *controller->ActiveProfile();
    // The pivot's far-off row has no effect here: the configured 4 is taken as it is.
    EXPECT_FLOAT_EQ(profile.gridOffset.y, 4);
    const float dx = profile.gridOffset.x;
    EXPECT_NEAR(dx, 3 - mover->GridPos().x, 1e-4f);  // the column offset is still measured

    for (Vec2Int cell : {Vec2Int{0, 2}, Vec2Int{-2, 7}, Vec2Int{1, 12}}) {
        PutCharacter(cell);
        // Checked before any frame runs, as the target follows the character at once and the pivot
        // glides after it. With dx at 3, the cell (-2, 7) gives (1, 11).
        EXPECT_EQ(profile.Target(), Vec2(cell.x + dx, cell.y + 4.f));
        Frames(60);
        EXPECT_NEAR(PivotCell().y, cell.y + 4.f, 1e-3f);
        EXPECT_NEAR(PivotCell().x, cell.x + dx, 1e-3f);
    }
}

}  // namespace
