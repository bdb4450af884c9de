// Swipes as a player makes them on a phone (390x844 CSS pixels at device pixel ratio 3) with the
// shipped character's swipe input, played through the script player and the input system at
// several frame rates: short gentle flicks register, slow drags, taps and exact diagonals (which
// count as vertical, so a character walking up does not turn) do not.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_io.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "game/ingame_scene/player_module/player_swipe_input.h"
#include "platform/headless/script_player.h"

namespace {

namespace pm = corvant::tessel::ingame_scene::player_module;
using engine::Vec2;

constexpr float kCssPixel = 3;  // device pixels per CSS pixel
constexpr int kStrokes = 100;

struct Stroke {
    const char* what;
    float length;    // CSS pixels
    float duration;  // seconds
    bool diagonal;   // at exactly 45°, else sideways give or take 15°
    bool swipe;      // a sideways swipe is expected, else none
};

// The swipe settings of the shipped character template.
struct ShippedSwipe {
    struct Component {
        std::string type;
        int32_t maxbuffer = 0, minFrames = 0, SwipeThreshold = 0;
        void Describe(engine::Fields& f) {
            f("type", type);
            f("maxbuffer", maxbuffer);
            f("minFrames", minFrames);
            f("SwipeThreshold", SwipeThreshold);
        }
    };
    std::vector<Component> components;
    void Describe(engine::Fields& f) { f("components", components); }
};

class SwipeTableTest : public ::testing::Test {
  protected:
    SwipeTableTest() {
        engine.GetSystem<engine::RenderSystem>().SetScreenSize({1170, 2532});
        swipe = engine.CreateObject("Player")->AddComponent<pm::PlayerSwipeInput>();
        ShippedSwipe shipped;
        const char* path = "templates/character/player.template.json";
        engine::ReadJsonDocument(shipped, engine::AssetDatabase(TESSEL_SOURCE_ASSETS).ReadText(path),
                                 path);
        for (const auto& c : shipped.components) {
            if (c.type != "PlayerSwipeInput") continue;
            if (c.maxbuffer) swipe->maxbuffer = c.maxbuffer;
            if (c.minFrames) swipe->minFrames = c.minFrames;
            if (c.SwipeThreshold) swipe->SwipeThreshold = c.SwipeThreshold;
        }
        player.Play(engine, platform::headless::SimScript{}, nullptr);
    }

    // Plays one stroke at `fps`, jittered by `rng` in length and duration (±20%), angle (±15°,
    // unless diagonal) and when in a frame the finger lands; returns the sideways swipes made and
    // whether any was against the stroke's direction. A long fast stroke may make
    // several swipes the same way, as one long drag does.
    int SidewaysSwipes(const Stroke& s, float fps, std::mt19937& rng, bool& wrongWay) {
        std::uniform_real_distribution<float> unit(0, 1);
        auto jitter = [&](float v, float by) { return v * (1 + by * (2 * unit(rng) - 1)); };
        const float sign = unit(rng) < 0.5f ? -1.f : 1.f;
        const float angle = (2 * unit(rng) - 1) * 15.f * std::numbers::pi_v<float> / 180;
        const float length = jitter(s.length, 0.2f) * kCssPixel;
        platform::headless::SimScriptEvent e;
        e.from = {585, 585};
        // A diagonal goes the same way along both axes, so its two components stay exactly equal.
        e.stroke = s.diagonal ? Vec2{sign, sign} * (length * std::numbers::sqrt2_v<float> / 2)
                              : Vec2{sign * std::cos(angle), std::sin(angle)} * length;
        e.duration = s.length > 0 ? jitter(s.duration, 0.2f) : s.duration;
        e.lead = std::min(unit(rng), 0.99f);
        player.Perform(e);
        int swipes = 0;
        for (float t = 0; t < e.duration + 0.3f; t += 1 / fps) {
            engine.Frame(1 / fps);
            if (swipe->GetSwipeLeft() || swipe->GetSwipeRight()) {
                ++swipes;
                wrongWay |= swipe->GetSwipeRight() != (sign > 0);
            }
        }
        return swipes;
    }

    engine::Engine engine;
    pm::PlayerSwipeInput* swipe = nullptr;
    platform::headless::ScriptPlayer& player = engine.GetSystem<platform::headless::ScriptPlayer>();
};

TEST_F(SwipeTableTest, GentleFlicksRegisterAtEveryFrameRateAndSlowDragsTapsAndDiagonalsDoNot) {
    const Stroke strokes[] = {
        {"80 px in 60 ms", 80, 0.06f, false, true},
        {"120 px in 100 ms", 120, 0.1f, false, true},
        {"200 px in 150 ms", 200, 0.15f, false, true},
        {"300 px in 1 s, a slow drag", 300, 1, false, false},
        {"a tap", 0, 0.08f, false, false},
        {"a diagonal 200 px in 150 ms", 200, 0.15f, true, false},
    };
    std::mt19937 rng(17);
    for (const float fps : {30.f, 45.f, 60.f, 120.f}) {
        for (const Stroke& s : strokes) {
            SCOPED_TRACE(testing::Message() << s.what << " at " << fps << " fps");
            int right = 0, wrong = 0;
            for (int i = 0; i < kStrokes; ++i) {
                bool wrongWay = false;
                const int swipes = SidewaysSwipes(s, fps, rng, wrongWay);
                right += s.swipe ? swipes >= 1 && !wrongWay : swipes == 0;
                wrong += wrongWay;
            }
            EXPECT_GE(right, s.swipe ? 99 : kStrokes);
            EXPECT_EQ(wrong, 0);
        }
    }
}

}  // namespace
