// The effect components that work on their own: CompletionTimer and VisualEffectTrigger, on
// fresh effects and on pooled effects that run their timer from RunTriggers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "framework/services/visual_effects/basic_visual_effect.h"
#include "framework/services/visual_effects/vfx_service.h"
#include "framework/support/service_fixture.h"

namespace {

using namespace corvant::plinth::services::visual_effects;

class EffectTimingTest : public ::testing::Test {
  protected:
    EffectTimingTest() { engine.SetFailFast(true); }

    // Steps whole frames of 1/60 s until `seconds` of game time have passed since the start.
    void RunUntil(float seconds) {
        while (engine.time().time + 1e-4 < seconds) engine.Frame(1.f / 60);
    }
    void Listen(VisualEffectBase& fx) {
        fx.AddKeyframeListener([this] { calls.push_back(Stamp("keyframe")); });
        fx.AddCompleteListener([this] { calls.push_back(Stamp("complete")); });
    }
    std::string Stamp(const char* what) {
        return std::string(what) + "@" + std::to_string(std::lround(engine.time().time * 10));
    }

    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    std::vector<std::string> calls;
};

TEST_F(EffectTimingTest, VisualEffectTriggersFireTheKeyFrameAndCompleteOnTime) {
    assets.Write("fx.template.json", R"({"name": "Fx", "components": [
        {"type": "BasicVisualEffect",
         "KeyframeTriggers": [{"action": "SetActive", "target": "Flash", "value": true}]},
        {"type": "VisualEffectTrigger", "triggers": [{"trigger": "Complete", "waitTime": 0.5},
                                                     {"trigger": "KeyFrame", "waitTime": 0.2}]}],
        "children": [{"name": "Flash", "active": false}]})");
    engine::SceneObject* fx = engine::Instantiate("fx.template.json");
    Listen(*fx->GetComponent<BasicVisualEffect>());
    engine::Ref<engine::SceneObject> flash = fx->Find("Flash");

    RunUntil(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"keyframe@2"}));
    EXPECT_TRUE(flash->activeSelf());
    RunUntil(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"keyframe@2", "complete@5"}));
    EXPECT_FALSE(flash);
}

TEST_F(EffectTimingTest, CompletionTimerCompletesAfterItsTimeUnlessSwitchedOffFirst) {
    assets.Write("fx.template.json", R"({"name": "Fx", "components": [
        {"type": "BasicVisualEffect"}, {"type": "CompletionTimer", "time": 0.5, "autoRun": true}]})");
    engine::Ref<engine::SceneObject> done = engine::Instantiate("fx.template.json");
    engine::Ref<engine::SceneObject> off = engine::Instantiate("fx.template.json");
    Listen(*done->GetComponent<BasicVisualEffect>());
    engine.Frame(1.f / 60);
    off->SetActive(false);

    RunUntil(0.45f);
    EXPECT_TRUE(done);
    RunUntil(0.55f);
    EXPECT_FALSE(done);
    EXPECT_EQ(calls, (std::vector<std::string>{"keyframe@5", "complete@5"}));
    off->SetActive(true);
    RunUntil(1.5f);
    EXPECT_TRUE(off);  // the wait ended when it was switched off; autoRun starts only once
}

// An effect inside an instance whose tree is kept for reuse (a room's item) ends switched off
// rather than destroyed, reporting as destruction would and only once, so that the whole tree
// is kept and the next instance is built in it with the effect as new.
TEST_F(EffectTimingTest, AnEffectInsideAKeptTreeEndsSwitchedOffAndTheTreeIsReused) {
    assets.Write("fx.template.json", R"({"name": "Fx", "components": [
        {"type": "BasicVisualEffect"}, {"type": "CompletionTimer", "time": 0.5, "autoRun": true}]})");
    assets.Write("item.template.json", R"({"name": "Item",
        "children": [{"name": "Burst", "template": "fx.template.json"}]})");
    const engine::InstantiateOptions kept{.recycle = true};
    engine::SceneObject* item = engine::Instantiate("item.template.json", nullptr, kept);
    engine::SceneObject* burst = item->Find("Burst");
    Listen(*burst->GetComponent<BasicVisualEffect>());

    RunUntil(0.55f);
    EXPECT_EQ(calls, (std::vector<std::string>{"keyframe@5", "complete@5"}));
    ASSERT_EQ(item->Find("Burst"), burst);
    EXPECT_FALSE(burst->activeSelf());
    burst->GetComponent<BasicVisualEffect>()->Complete();  // a second end reports nothing
    engine::Destroy(item);
    engine.Frame(1.f / 60);
    EXPECT_EQ(calls.size(), 2u);

    engine::SceneObject* next = engine::Instantiate("item.template.json", nullptr, kept);
    EXPECT_EQ(next->Find("Burst"), burst);  // built in the kept tree
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_FALSE(burst->GetComponent<BasicVisualEffect>()->FiredKeyFrame());

    // Outside a kept tree (or as a kept tree's own root) completing destroys the object.
    engine::Ref<engine::SceneObject> root = engine::Instantiate("fx.template.json", nullptr, kept);
    RunUntil(engine.time().time + 0.55f);
    EXPECT_FALSE(root);
}

TEST_F(EffectTimingTest, APooledEffectRunsItsTimerOnEveryUse) {
    assets.Write("vfx/pooled.template.json", R"({"name": "Pooled", "components": [
        {"type": "BasicPoolableVisualEffect", "startingPoolSize": 1,
         "RunTriggers": [{"action": "Call", "target": "#CompletionTimer", "method": "Run"}]},
        {"type": "CompletionTimer", "time": 0.3}]})");
    assets.Write("vfx/db.json", R"({"idIndexedPrototypesPoolable": [
        {"key": "burst", "value": "template:vfx/pooled.template.json"}]})");
    VfxService& vfx =
        *fwtest::StartRegistry(engine, assets,
                               {R"({"type": "VfxService", "database": "asset:vfx/db.json"})"})
             .SafeInitializeService<VfxService>();

    Listen(*vfx.RunById("burst", nullptr));
    RunUntil(0.5f);
    Listen(*vfx.RunById("burst", nullptr));
    RunUntil(1.f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"complete@3", "keyframe@3", "complete@8", "keyframe@8"}));
    EXPECT_EQ(vfx.FindPool("burst")->totalObjects(), 1);
}

}  // namespace
