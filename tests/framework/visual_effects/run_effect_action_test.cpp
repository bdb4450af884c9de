// The "RunEffect" scene action: where it places an effect, reuse without allocation, and what it
// does when the service, the effect or the objects it names are missing.
#include "framework/services/visual_effects/helpers/run_effect_action.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/services/visual_effects/basic_poolable_visual_effect.h"
#include "framework/services/visual_effects/basic_visual_effect.h"
#include "framework/services/visual_effects/vfx_service.h"
#include "framework/support/service_fixture.h"
#include "support/alloc_counter.h"

namespace {

using namespace corvant::plinth::services::visual_effects;

// Writes both templates and the database before each test body but starts no service, so a test
// can fire the action while none exists and call StartService later.
class RunEffectActionTest : public ::testing::Test {
  protected:
    RunEffectActionTest() {
        engine.SetFailFast(true);
        assets.Write("vfx/pooled.template.json", R"({"name": "Pooled", "components": [
            {"type": "BasicPoolableVisualEffect", "startingPoolSize": 1}]})");
        assets.Write("vfx/fresh.template.json",
                     R"({"name": "Fresh", "components": [{"type": "BasicVisualEffect"}]})");
        assets.Write("vfx/db.json", R"({
            "idIndexedPrototypesPoolable": [{"key": "burst", "value": "template:vfx/pooled.template.json"}],
            "idIndexedPrototypes": [{"key": "flash", "value": "template:vfx/fresh.template.json"}]})");
    }
    // The pool for "burst" is already filled when this returns: startingPoolSize is 1, so a test
    // can look the pool up and count one copy before it runs anything.
    VfxService& StartService() {
        return *fwtest::StartRegistry(
                    engine, assets, {R"({"type": "VfxService", "database": "asset:vfx/db.json"})"})
                    .SafeInitializeService<VfxService>();
    }
    // An object whose key-frame list holds the given actions, with a child "Spot" at (3, 0, 4).
    BasicVisualEffect& Host(const std::string& actions) {
        // A new path each time: templates are loaded once per path.
        const std::string path = "host" + std::to_string(++hosts) + ".template.json";
        assets.Write(path,
                     R"({"name": "Host", "position": [10, 0, 0], "components": [
                         {"type": "BasicVisualEffect", "KeyframeTriggers": [)" +
                         actions +
                         R"(]}], "children": [{"name": "Spot", "position": [3, 0, 4]}]})");
        return *engine::Instantiate(path)->GetComponent<BasicVisualEffect>();
    }

    // Members are built in this order and destroyed in reverse, so the sink exists before the
    // engine and outlives it, and the assets, which take the engine, come after it.
    engine::CapturingSink log;
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    // Raised before use, so the first host is written to host1.template.json and the next to
    // host2.template.json.
    int hosts = 0;
};

TEST_F(RunEffectActionTest,
       PlacesTheEffectAtTheNamedObjectUnderTheServiceAndReusesItWithoutAllocating) {
    VfxService& vfx = StartService();
    BasicVisualEffect& host = Host(R"({"action": "RunEffect", "id": "burst", "at": "Spot"})");
    VfxService::Pool& pool = *vfx.FindPool("burst");

    // The key frame runs the host's KeyframeTriggers, where the action sits. It takes the pool's
    // one copy, so the count falls from 1 to 0.
    host.OnKeyframe();
    ASSERT_EQ(pool.pooledCount(), 0);
    auto* burst = vfx.sceneObject().GetComponentInChildren<BasicPoolableVisualEffect>();
    ASSERT_NE(burst, nullptr);
    // Under the service, not under its pool's object nor the host.
    EXPECT_EQ(burst->sceneObject().parent(), &vfx.sceneObject());
    // The host stands at (10, 0, 0) and Spot is offset by (3, 0, 4), so Spot's world position,
    // which the effect takes, is (13, 0, 4).
    EXPECT_EQ(burst->sceneObject().position(), (engine::Vec3{13, 0, 4}));
    burst->OnComplete();
    EXPECT_EQ(pool.pooledCount(), 1);

    test_support::AllocationScope allocations;
    host.OnKeyframe();
    burst->OnComplete();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(pool.totalObjects(), 1);
}

TEST_F(RunEffectActionTest, AParentHoldsTheEffectAndWithoutAtItKeepsTheTemplatePlacement) {
    VfxService& vfx = StartService();
    BasicVisualEffect& host = Host(R"({"action": "RunEffect", "id": "flash", "parent": "Spot"})");
    host.OnKeyframe();
    engine::SceneObject* spot = host.sceneObject().Find("Spot");
    // The search starts at Spot, below the host's own BasicVisualEffect, so that one can't be
    // mistaken for the spawned effect.
    auto* flash = spot->GetComponentInChildren<BasicVisualEffect>();
    ASSERT_NE(flash, nullptr);
    // The fresh template gives no position here, so its local placement under Spot is zero.
    EXPECT_EQ(flash->sceneObject().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(vfx.sceneObject().GetComponentInChildren<BasicVisualEffect>(), nullptr);
}

TEST_F(RunEffectActionTest, MissingServiceEffectOrObjectsAreReported) {
    // No service yet: the error names the effect.
    BasicVisualEffect& early = Host(R"({"action": "RunEffect", "id": "burst"})");
    try {
        // The action finds the service when it fires, not when the template is built, so the host
        // above could be created without one.
        early.OnKeyframe();
        ADD_FAILURE() << "expected an error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("RunEffect 'burst'"), std::string::npos) << e.what();
    }

    VfxService& vfx = StartService();
    BasicVisualEffect& unknown = Host(R"({"action": "RunEffect", "id": "sparkle"})");
    EXPECT_THROW(unknown.OnKeyframe(), engine::KeyNotFoundError);

    // The object it starts at is gone: nothing is spawned and the log says so.
    BasicVisualEffect& host = Host(R"({"action": "RunEffect", "id": "burst", "at": "Spot"})");
    // Removed at once rather than at the end of a frame, so the object is already gone when the
    // key frame fires on the next line.
    engine.DestroyImmediate(host.sceneObject().Find("Spot"));
    host.OnKeyframe();
    // Still the starting count of 1: no copy was taken from the pool.
    EXPECT_EQ(vfx.FindPool("burst")->pooledCount(), 1);
    EXPECT_TRUE(log.Contains("RunEffect 'burst': the object it names is gone"));

    // This one fails while Host builds the template, before any key frame could fire.
    EXPECT_THROW(Host(R"({"action": "RunEffect", "id": ""})"), engine::AssetError);
}

}  // namespace
