/*
 * Checks that objects copied from templates are configured before their components wake up, and
 * that sorted groups keep their children in priority order. Component callbacks and the
 * configuration step write into one shared list, so a single comparison proves their order.
 * Failure cases count the engine's root objects before and after, which shows whether a half-made
 * copy was left behind. The group tests read the order back from the names of the children.
 */
#include "framework/utils/extensions/instantiate_configured.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/support/temp_assets.h"
#include "framework/utils/sort_groups/sorted_insert_element.h"
#include "framework/utils/sort_groups/sorted_insert_group.h"

namespace {

using corvant::plinth::utils::extensions::InstantiateConfigured;
using corvant::plinth::utils::sort_groups::SortedInsertElement;
using corvant::plinth::utils::sort_groups::SortedInsertGroup;

// Shared by all Configurable components, so it must be emptied before each test or calls from an
// earlier one would show up in the comparisons.
std::vector<std::string> g_calls;

// Awake records the value it sees at that moment, which tells whether configuration came before
// it: "Awake 7" means configured, "Awake 1" means the template's own value.
struct Configurable : engine::Component {
    int value = 0;
    void Describe(engine::Fields& f) override { f("value", value); }
    void Awake() override { g_calls.push_back("Awake " + std::to_string(value)); }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
};

class InstantiateConfiguredTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        // The templates below refer to the component by this registered name, so registration has
        // to come before they are loaded.
        engine::ComponentRegistry::Global().Register<Configurable>("TestConfigurable");
        assets.Write("on.template.json", R"({ "name": "On", "position": [1, 2, 3],
            "components": [ { "type": "TestConfigurable", "value": 1 } ] })");
        // No value is given here, so the component keeps its default and later reports "Awake 0".
        assets.Write("off.template.json", R"({ "name": "Off", "active": false,
            "components": [ { "type": "TestConfigurable" } ] })");
    }
    engine::Template& T(const char* path) { return *assets.db().LoadTemplate(path); }

    engine::Engine engine;
    fwtest::TempAssets assets{engine};
};

TEST_F(InstantiateConfiguredTest, TheCopyWakesUpOnlyOnceConfigured) {
    engine::SceneObject* parent = engine.CreateObject("Parent");
    // With the parent away from the origin, local and world placement differ: a local (1, 2, 3)
    // lies at x = 11 in the world.
    parent->SetPosition({10, 0, 0});
    Configurable* c =
        InstantiateConfigured<Configurable>(T("on.template.json"), parent, [](Configurable& cfg) {
            g_calls.push_back("configure");
            cfg.value = 7;
        });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"configure", "Awake 7", "OnEnable"}));
    EXPECT_EQ(c->sceneObject().parent(), parent);
    EXPECT_TRUE(c->sceneObject().activeSelf());
    // The template's placement is local to the new parent.
    EXPECT_EQ(c->sceneObject().localPosition(), (engine::Vec3{1, 2, 3}));
}

TEST_F(InstantiateConfiguredTest, AnInactiveTemplateGivesAnInactiveConfiguredCopy) {
    engine::SceneObject* copy = InstantiateConfigured(
        T("off.template.json"), [](engine::SceneObject& o) { o.SetName("Configured"); });
    EXPECT_EQ(copy->name(), "Configured");
    EXPECT_FALSE(copy->activeSelf());
    // Configuring an inactive copy does not wake it; Awake and OnEnable both wait for the
    // SetActive call below.
    EXPECT_TRUE(g_calls.empty());
    copy->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake 0", "OnEnable"}));
}

TEST_F(InstantiateConfiguredTest, AFailingConfigurationIsLoggedPassedOnAndLeavesNothing) {
    engine::CapturingSink log;
    // The baseline is taken before the failing call, so any leftover copy without a parent would
    // raise the count.
    const std::size_t roots = engine.RootCount();
    EXPECT_THROW(InstantiateConfigured(
                     T("on.template.json"),
                     [](engine::SceneObject&) -> void { throw std::runtime_error("bad setup"); }),
                 std::runtime_error);
    // The error is logged once, at Info level, and still reaches the caller as the original
    // exception type.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "bad setup"), 1u);
    EXPECT_EQ(engine.RootCount(), roots);
    EXPECT_TRUE(g_calls.empty());
    // The template is as it was: the next copy is active and wakes up.
    Configurable* c =
        InstantiateConfigured<Configurable>(T("on.template.json"), [](Configurable&) {});
    EXPECT_TRUE(c->sceneObject().activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake 1", "OnEnable"}));
    // Asking for a component the root does not carry fails the same way.
    EXPECT_THROW(
        InstantiateConfigured<SortedInsertGroup>(T("on.template.json"), [](SortedInsertGroup&) {}),
        engine::InvalidCastError);
    // The one extra root is the successful copy above; the attempt that ended in a cast error
    // added none.
    EXPECT_EQ(engine.RootCount(), roots + 1);
}

TEST(SortedInsertGroupTest, ReinsertingMovesAnElementToItsNewPlace) {
    engine::Engine engine;
    auto* group = engine.CreateObject("Group")->AddComponent<SortedInsertGroup>();
    // The priority is set before Insert because Insert places the element by the priority it has
    // at that time; a later change takes effect only with another Insert.
    auto add = [&](const char* name, int priority) {
        auto* e =
            engine.CreateObject(name, &group->sceneObject())->AddComponent<SortedInsertElement>();
        e->SetPriority(priority);
        group->Insert(*e);
        return e;
    };
    add("a", 1);
    SortedInsertElement* b = add("b", 2);
    add("c", 3);
    auto names = [&] {
        std::string s;
        for (std::size_t i = 0; i < group->sceneObject().ChildCount(); ++i)
            s += group->sceneObject().GetChild(i)->name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    // Priority 0 puts b ahead of a (1) and c (3). With 9 it goes behind both, and each time it
    // moves instead of being added twice.
    b->SetPriority(0);
    group->Insert(*b);
    EXPECT_EQ(names(), "bac");
    b->SetPriority(9);
    group->Insert(*b);
    EXPECT_EQ(names(), "acb");
    // An element from elsewhere joins among its equals after them.
    auto* d = engine.CreateObject("d")->AddComponent<SortedInsertElement>();
    d->SetPriority(1);
    // The element starts outside the group, and Insert also makes it a child. Its priority 1
    // equals that of a, so it lands after a and before c: "adcb".
    group->Insert(*d);
    EXPECT_EQ(names(), "adcb");
    // Every child must carry an element.
    engine.CreateObject("stray", &group->sceneObject());
    // At 9, d ranks level with b at the end of the group, so its new place lies next to the stray
    // child, which has no priority to compare.
    d->SetPriority(9);
    EXPECT_THROW(group->Insert(*d), engine::InvalidOperationError);
}

}  // namespace
