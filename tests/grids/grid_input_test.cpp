/*
 * Checks how player input becomes a change of the mover's direction. Each case builds a Rig, feeds
 * keys or a provider's vector into it, runs a frame and reads the direction back from the mover.
 * What is left of the raw vector after the part along the current heading is removed must come out
 * as a unit step, and an empty rest must leave the heading alone. The last test blocks and frees
 * the input through the flag service.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "framework/services/flags/flag_service.h"
#include "framework/support/service_fixture.h"
#include "framework/support/temp_assets.h"
#include "grids/grid_input.h"
#include "grids/grid_mover.h"
#include "grids/i_grid_direction_provider.h"
#include "grids/world_grid.h"

using corvant::grids::GridInput;
using corvant::grids::GridMover;
using corvant::plinth::services::flags::FlagService;
using engine::KeyCode;
using engine::Vec2;

namespace {

class FixedProvider : public engine::Component, public corvant::grids::IGridDirectionProvider {
  public:
    Vec2 Direction() const override { return value; }
    Vec2 value;
};

// One mover with its input on a unit grid; `start` is the mover's direction after Init.
struct Rig {
    // The mover gets its configs before Init, so the start direction is in place by then. The
    // optional provider goes onto the object before GridInput, so it is already there when the
    // input component is added.
    explicit Rig(Vec2 start, bool withProvider = false) {
        auto* gridObj = engine.CreateObject("Grid");
        auto* grid = gridObj->AddComponent<corvant::grids::WorldGrid>();
        grid->configs = std::make_shared<corvant::grids::GridConfigs>();
        auto* o = engine.CreateObject("Player");
        mover = o->AddComponent<GridMover>();
        auto cfg = std::make_shared<corvant::grids::GridMovementConfigs>();
        cfg->startDirection = start;
        mover->configs = cfg;
        mover->Init(*grid);
        if (withProvider) provider = o->AddComponent<FixedProvider>();
        input = o->AddComponent<GridInput>();
    }
    // Feeding a key once is enough to hold it down: the flag test below feeds D once and still
    // sees it two frames later.
    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        for (KeyCode k : keys) engine.GetSystem<engine::InputSystem>().FeedKey(k, down);
    }
    engine::Engine engine;
    GridMover* mover;
    FixedProvider* provider = nullptr;
    GridInput* input;
};

TEST(GridInputTest, KeyboardInputLosesItsPartAlongTheCurrentAxis) {
    struct Case {
        Vec2 start;
        std::initializer_list<KeyCode> keys;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0, 1}, {KeyCode::D, KeyCode::W}, {1, 0}},                 // (1, 1) moving up: right
        {{1, 0}, {KeyCode::RightArrow, KeyCode::UpArrow}, {0, 1}},  // (1, 1) moving right: up
        {{0, 1}, {KeyCode::S}, {0, 1}},                             // reversing is dropped entirely
        {{1, 0}, {KeyCode::A}, {1, 0}},
        {{0, -1}, {KeyCode::LeftArrow}, {-1, 0}},
        {{0, 1}, {}, {0, 1}},
    };
    // A new Rig per case keeps held keys and the turned heading of one case out of the next.
    for (const Case& c : cases) {
        Rig rig(c.start);
        rig.Keys(c.keys, true);
        rig.engine.Frame(1.f / 60);
        EXPECT_EQ(rig.mover->Direction(), c.expected) << engine::ToString(c.start);
    }
}

TEST(GridInputTest, TouchDevicesUseTheDirectionProvider) {
    Rig rig({0, 1}, true);
    rig.engine.GetSystem<engine::InputSystem>().SetTouchSupported(true);
    rig.Keys({KeyCode::A}, true);      // ignored on a touch device
    // The heading is (0, 1), so the -2 is dropped and (0.3, 0) becomes (1, 0). The held A key
    // would have given (-1, 0), so the result shows which source was read.
    rig.provider->value = {0.3f, -2};  // mostly backwards, a little right
    rig.engine.Frame(1.f / 60);
    EXPECT_EQ(rig.mover->Direction(), (Vec2{1, 0}));
    EXPECT_EQ(rig.input->input(), (Vec2{1, 0}));
    // An empty vector clears input() but does not turn the mover, which keeps its last heading.
    rig.provider->value = {};
    rig.engine.Frame(1.f / 60);
    EXPECT_EQ(rig.mover->Direction(), (Vec2{1, 0}));
    EXPECT_EQ(rig.input->input(), (Vec2{0, 0}));

    Rig forced({0, 1}, true);
    // This engine is never told that it supports touch, so the provider is used because of the
    // forced setting alone: (-5, 1) loses its 1 and becomes (-1, 0).
    forced.input->forceUseTouch = true;
    forced.provider->value = {-5, 1};
    forced.engine.Frame(1.f / 60);
    EXPECT_EQ(forced.mover->Direction(), (Vec2{-1, 0}));
}

TEST(GridInputTest, DisablerFlagsStopTheInputWhileRaised) {
    Rig rig({0, 1});
    fwtest::TempAssets assets(rig.engine);
    FlagService* flags = fwtest::StartRegistry(rig.engine, assets, {R"({"type": "FlagService"})"})
                             .SafeInitializeService<FlagService>();
    rig.input->disablerFlags = {"ui-store-open", "BlockerPopup"};
    const char* owner = "test";
    // The flag goes up before the input's first frame, so the input has to pick up the present
    // state of its flags and not just later changes. One raised flag of the two is enough to block
    // it.
    flags->SetFlagToRaisedBy("BlockerPopup", owner);
    rig.Keys({KeyCode::D}, true);
    rig.engine.Frame(1.f / 60);  // starts raised: canMove false at once
    EXPECT_FALSE(rig.input->canMove);
    EXPECT_EQ(rig.mover->Direction(), (Vec2{0, 1}));
    // Lowering names the same owner that raised the flag. canMove follows inside the call, before
    // another frame runs.
    flags->SetFlagToLoweredBy("BlockerPopup", owner);
    EXPECT_TRUE(rig.input->canMove);
    rig.engine.Frame(1.f / 60);
    EXPECT_EQ(rig.mover->Direction(), (Vec2{1, 0}));
    flags->SetFlagToRaisedBy("ui-store-open", owner);
    EXPECT_FALSE(rig.input->canMove);
    // Once the input is gone its listener is too: flag changes reach nothing.
    rig.engine.Destroy(&rig.input->sceneObject());
    // Runs a frame after Destroy so that the removal is complete before the flag changes.
    rig.engine.Frame(1.f / 60);
    flags->SetFlagToLoweredBy("ui-store-open", owner);
    EXPECT_EQ(flags->FindFlag("ui-store-open")->ListenerCount(), 0u);
}

}  // namespace
