/*
 * Starts a VfxService from small databases written to temporary assets and checks how effects are
 * found, placed, ended, reused and refused. A test runs an effect by id or by class and ends it,
 * while tagged listeners append to one shared list of calls whose order is then compared. Pooled
 * effects report and go back to their pool inside Complete, but fresh ones report when their
 * object is destroyed, so a frame has to pass before their calls can be read.
 */
#include "framework/services/visual_effects/vfx_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/services/visual_effects/basic_poolable_visual_effect.h"
#include "framework/services/visual_effects/basic_visual_effect.h"
#include "framework/support/service_fixture.h"
#include "support/alloc_counter.h"

namespace {

using namespace corvant::plinth::services::visual_effects;

constexpr float kDt = 1.f / 60;

// The constructor writes only the templates; a test picks its database by calling Start or
// StartDefault, and nothing runs before that.
class VfxServiceTest : public ::testing::Test {
  protected:
    VfxServiceTest() {
        engine.SetFailFast(true);
        assets.Write("vfx/pooled.template.json", R"({"name": "Pooled", "components": [
            {"type": "BasicPoolableVisualEffect", "startingPoolSize": 1}]})");
        // The height of 1 lets the placement tests tell the template's own position from one
        // passed to RunById.
        assets.Write("vfx/fresh.template.json", R"({"name": "Fresh", "position": [0, 1, 0],
            "components": [{"type": "BasicVisualEffect"}]})");
    }

    // The database must be written before the registry starts, because the service is configured
    // with its path and reads it while it initializes.
    VfxService& Start(const std::string& database) {
        assets.Write("vfx/db.json", database);
        return *fwtest::StartRegistry(
                    engine, assets, {R"({"type": "VfxService", "database": "asset:vfx/db.json"})"})
                    .SafeInitializeService<VfxService>();
    }
    // "burst" is listed in both tables with different templates, so the class of the effect that
    // comes back shows which table was searched first. "flash" is only in the fresh table.
    VfxService& StartDefault() {
        return Start(R"({
            "idIndexedPrototypesPoolable": [{"key": "burst", "value": "template:vfx/pooled.template.json"}],
            "idIndexedPrototypes": [{"key": "burst", "value": "template:vfx/fresh.template.json"},
                                    {"key": "flash", "value": "template:vfx/fresh.template.json"}]})");
    }
    // The tag is captured by value because the listeners run after this call has returned.
    void Listen(VisualEffectBase& fx, const std::string& tag) {
        fx.AddKeyframeListener([this, tag] { calls.push_back(tag + ":keyframe"); });
        fx.AddCompleteListener([this, tag] { calls.push_back(tag + ":complete"); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }

    // Declared before the engine so that it is built first and destroyed last.
    engine::CapturingSink log;
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    std::vector<std::string> calls;
};

TEST_F(VfxServiceTest, PooledEffectsAreFoundBeforeFreshOnesAndUnknownEffectsFail) {
    VfxService& vfx = StartDefault();
    VisualEffectBase* burst = vfx.RunById("burst", nullptr);
    EXPECT_NE(dynamic_cast<BasicPoolableVisualEffect*>(burst), nullptr);
    // Puts the only copy back, so the pool holds one again when it is counted further down.
    burst->Complete();
    EXPECT_NE(vfx.RunById<BasicVisualEffect>("flash", nullptr), nullptr);

    try {
        vfx.RunById("smoke", nullptr);
        FAIL() << "expected an error";
    } catch (const engine::KeyNotFoundError& e) {
        // The message names the class asked for, which is VisualEffectBase when RunById is given
        // no type.
        EXPECT_STREQ(e.what(), "No Effect Registered for ID smoke with type VisualEffectBase");
    }
    try {
        // Ids and classes are looked up in separate tables: this class can be run through "flash",
        // yet the database lists nothing by type.
        vfx.RunByType<BasicVisualEffect>(nullptr);
        FAIL() << "expected an error";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "No Effect Registered for type BasicVisualEffect");
    }
    // Asking for the wrong kind of effect is refused, and the pooled one goes back to its pool.
    PoolableVisualEffect::Pool* pool = vfx.FindPool("burst");
    const int32_t pooledBefore = pool->pooledCount();
    EXPECT_THROW(vfx.RunById<BasicVisualEffect>("burst", nullptr), engine::InvalidCastError);
    EXPECT_EQ(pool->pooledCount(), pooledBefore);
}

TEST_F(VfxServiceTest, CompletionAndKeyFrameOrderDiffersBetweenPooledAndFreshEffects) {
    VfxService& vfx = StartDefault();
    // A pooled effect completed without a key frame: completion first, then the key frame.
    VisualEffectBase* pooled = vfx.RunById("burst", nullptr);
    Listen(*pooled, "pooled");
    pooled->Complete();
    // The exchange empties the list as it reads it, so the next comparison sees only its own
    // calls.
    EXPECT_EQ(std::exchange(calls, {}),
              (std::vector<std::string>{"pooled:complete", "pooled:keyframe"}));

    // A fresh effect: the key frame comes first, when its object goes at the end of the frame.
    auto* fresh = vfx.RunById<BasicVisualEffect>("flash", nullptr);
    Listen(*fresh, "fresh");
    // For a fresh effect this only marks the object to go; both reports wait for the frame below.
    fresh->Complete();
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(std::exchange(calls, {}),
              (std::vector<std::string>{"fresh:keyframe", "fresh:complete"}));

    // A key frame that fired is not repeated, not even at completion.
    auto* once = vfx.RunById<BasicVisualEffect>("flash", nullptr);
    Listen(*once, "once");
    once->OnKeyframe();
    once->OnKeyframe();
    // Complete is never called on this one: destroying the object is enough to report completion.
    engine::Destroy(&once->sceneObject());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"once:keyframe", "once:complete"}));
}

TEST_F(VfxServiceTest, AReusedPooledEffectStartsWithoutTheListenersOfItsLastUse) {
    VfxService& vfx = StartDefault();
    auto* first = vfx.RunById<BasicPoolableVisualEffect>("burst", nullptr);
    Listen(*first, "first");
    first->OnKeyframe();
    first->OnKeyframe();
    first->Complete();
    EXPECT_EQ(std::exchange(calls, {}),
              (std::vector<std::string>{"first:keyframe", "first:complete"}));
    // The object is kept and switched off, which is why the pointer can still be used here and
    // compared below.
    EXPECT_FALSE(first->sceneObject().activeSelf());

    auto* second = vfx.RunById<BasicPoolableVisualEffect>("burst", nullptr);
    ASSERT_EQ(second, first);  // a pool of one hands out the same object again
    EXPECT_FALSE(second->firedKeyFrame());
    Listen(*second, "second");
    second->OnKeyframe();
    second->Complete();
    // Listeners left over from the first use would add "first:" entries to this list.
    EXPECT_EQ(calls, (std::vector<std::string>{"second:keyframe", "second:complete"}));
}

TEST_F(VfxServiceTest, RunningAPooledEffectAgainAllocatesNothing) {
    VfxService& vfx = StartDefault();
    engine::SceneObject* parent = engine.CreateObject("Parent");
    int completions = 0;
    // One whole cycle: take from the pool, place, listen, step a frame and give back. Without the
    // Complete at the end, the next call would find the pool empty.
    auto use = [&] {
        VisualEffectBase* fx = vfx.RunById("burst", parent, engine::Vec3{1, 0, 1});
        fx->AddCompleteListener([&completions] { ++completions; });
        fx->AddKeyframeListener([] {});
        Frames(1);
        fx->Complete();
    };
    // The first use stays outside the counted scope, so whatever is set up once is not held
    // against the repeats.
    use();
    test_support::AllocationScope allocs;
    for (int i = 0; i < 10; ++i) use();
    EXPECT_EQ(allocs.Count(), 0u);
    // One use before the scope and ten inside it. If listeners piled up on the reused object, the
    // total would be 1 + 2 + ... + 11 = 66.
    EXPECT_EQ(completions, 11);
}

TEST_F(VfxServiceTest, PooledEffectsArePlacedThenConfiguredFreshOnesConfiguredBeforeWaking) {
    VfxService& vfx = StartDefault();
    engine::SceneObject* parent = engine.CreateObject("Parent");
    parent->SetPosition({5, 0, 0});

    bool pooledChecked = false;
    // The position is in world space: the effect reads (1, 2, 3) although its parent stands at (5,
    // 0, 0). The callback runs after placing and switching on.
    auto* pooled = vfx.RunById<BasicPoolableVisualEffect>(
        "burst", parent, engine::Vec3{1, 2, 3}, [&](BasicPoolableVisualEffect& fx) {
            EXPECT_TRUE(fx.sceneObject().activeSelf());
            EXPECT_EQ(fx.sceneObject().parent(), parent);
            EXPECT_EQ(fx.sceneObject().position(), (engine::Vec3{1, 2, 3}));
            pooledChecked = true;
        });
    // The checks inside the callback count only if it ran, which the flag proves.
    EXPECT_TRUE(pooledChecked);
    pooled->Complete();
    EXPECT_NE(pooled->sceneObject().parent(), parent);  // back under its pool's object

    bool freshChecked = false;
    // Here the callback sees the object still switched off and at its template placement, (5, 0,
    // 0) + (0, 1, 0) = (5, 1, 0). The requested (7, 0, 7) is applied only after it returns.
    auto* fresh = vfx.RunById<BasicVisualEffect>(
        "flash", parent, engine::Vec3{7, 0, 7}, [&](BasicVisualEffect& fx) {
            EXPECT_FALSE(fx.sceneObject().activeSelf());
            EXPECT_EQ(fx.sceneObject().parent(), parent);
            EXPECT_EQ(fx.sceneObject().position(), (engine::Vec3{5, 1, 0}));
            freshChecked = true;
        });
    EXPECT_TRUE(freshChecked);
    EXPECT_TRUE(fresh->sceneObject().ActiveInHierarchy());
    EXPECT_EQ(fresh->sceneObject().position(), (engine::Vec3{7, 0, 7}));
    // Without a position a fresh copy keeps its template's local placement under the parent.
    EXPECT_EQ(vfx.RunById("flash", parent)->sceneObject().position(), (engine::Vec3{5, 1, 0}));
}

// These lists hold bare templates with no key; the class of the effect component on each template
// serves as the key.
TEST_F(VfxServiceTest, RunByTypeUsesPoolsAndTemplatesKeyedByTheEffectsClass) {
    VfxService& vfx = Start(R"({
        "typeIndexedPrototypesPoolable": ["template:vfx/pooled.template.json"],
        "typeIndexedPrototypes": ["template:vfx/fresh.template.json"]})");
    auto* pooled = vfx.RunByType<BasicPoolableVisualEffect>(nullptr);
    // With a null parent the running effect sits at the top of the scene, not under the service.
    EXPECT_EQ(pooled->sceneObject().parent(), nullptr);
    // The pool's own object does sit under the service and is named after the effect class.
    EXPECT_NE(vfx.sceneObject().Find("BasicPoolableVisualEffect"), nullptr);
    EXPECT_NE(vfx.RunByType<BasicVisualEffect>(nullptr), nullptr);
}

// The first three cases repeat an id or a class, the fourth lists a fresh effect as pooled, and
// the last names a template with no effect at all.
TEST_F(VfxServiceTest, ATableWithRepeatedOrWrongEntriesFailsToBuild) {
    assets.Write("vfx/plain.template.json", R"({"name": "Plain"})");
    struct Case {
        const char* database;
        const char* message;
    };
    const Case cases[] = {
        {R"({"idIndexedPrototypesPoolable": [{"key": "a", "value": "template:vfx/pooled.template.json"},
                                             {"key": "a", "value": "template:vfx/pooled.template.json"}]})",
         "key 'a' appears twice"},
        {R"({"idIndexedPrototypes": [{"key": "b", "value": "template:vfx/fresh.template.json"},
                                     {"key": "b", "value": "template:vfx/fresh.template.json"}]})",
         "key 'b' appears twice"},
        {R"({"typeIndexedPrototypes": ["template:vfx/fresh.template.json", "template:vfx/fresh.template.json"]})",
         "the effect class BasicVisualEffect appears twice"},
        {R"({"typeIndexedPrototypesPoolable": ["template:vfx/fresh.template.json"]})",
         "vfx/fresh.template.json has no poolable visual effect"},
        {R"({"idIndexedPrototypes": [{"key": "c", "value": "template:vfx/plain.template.json"}]})",
         "vfx/plain.template.json has no non-poolable visual effect"},
    };
    for (const Case& c : cases) {
        // Each case has its own engine and assets, so a start that failed leaves nothing behind
        // for the next one.
        engine::Engine local;
        fwtest::TempAssets localAssets{local};
        localAssets.Write("vfx/pooled.template.json", R"({"name": "Pooled", "components": [
            {"type": "BasicPoolableVisualEffect"}]})");
        localAssets.Write("vfx/fresh.template.json",
                          R"({"name": "Fresh", "components": [{"type": "BasicVisualEffect"}]})");
        localAssets.Write("vfx/plain.template.json", R"({"name": "Plain"})");
        localAssets.Write("vfx/db.json", c.database);
        try {
            fwtest::StartRegistry(local, localAssets,
                                  {R"({"type": "VfxService", "database": "asset:vfx/db.json"})"})
                .SafeInitializeService<VfxService>();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "expected a failure for " << c.database;
        } catch (const engine::Error& e) {
            // Only part of the text is compared, so the error may say more around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(VfxServiceTest, DestroyingAPooledEffectIsAnErrorExceptWhenTheApplicationQuits) {
    VfxService& vfx = StartDefault();
    // Parenting the effect to an object outside the service lets the test destroy it along with
    // its parent while it is still in use.
    engine::SceneObject* holder = engine.CreateObject("Holder");
    VisualEffectBase* fx = vfx.RunById("burst", holder);
    engine::Destroy(holder);
    // Destroy takes effect at the end of the frame, so the error is logged only once this has run.
    Frames(1);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error,
                            "Shouldn't destroy a poolable visualEffect Pooled, child of Holder"),
        1u);
    (void)fx;
    // Drops the error provoked above, so the zero below speaks for the shutdown alone.
    log.Clear();
    engine.Shutdown();  // the pooled copies under the service go too, quietly
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
