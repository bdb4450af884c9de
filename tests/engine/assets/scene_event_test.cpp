/*
 * Checks scene events, whose actions come from a template's JSON and whose listeners are added in
 * code. The fixture registers the components and their callable methods, then builds a button
 * whose action list each test supplies, next to a "Menu" root that absolute paths can reach.
 * Invoking the event leaves its trace in a shared call list, in the order things ran. Wiring
 * mistakes have to surface while the button is being built, as asset errors, whereas a target lost
 * later only costs a warning.
 */
#include "engine/assets/scene_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace {

// Filled by the Menu methods and by code listeners alike, so one list shows the order between the
// two kinds. SetUp empties it, since it outlives each test.
std::vector<std::string> g_calls;

struct Clicker : engine::Component {
    engine::SceneEvent onClick;
    void Describe(engine::Fields& f) override { f("onClick", onClick); }
};
struct Menu : engine::Component {
    void StartGame() { g_calls.push_back("StartGame"); }
    void Close() { g_calls.push_back("Close"); }
};
// Has no methods registered under its own type; a Call on it works only if the methods registered
// for its base Menu are found.
struct FancyMenu : Menu {};

class SceneEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        auto& r = engine::ComponentRegistry::Global();
        r.Register<Clicker>("SceneEventClicker");
        r.Register<Menu>("SceneEventMenu");
        r.Register<FancyMenu>("SceneEventFancyMenu");
        engine::ComponentMethods::Global().Register<Menu>("StartGame", &Menu::StartGame);
        engine::ComponentMethods::Global().Register<Menu>("Close", &Menu::Close);
        engine.SetAssets(&assets);
    }
    // A "Menu" root (for absolute paths) and a button template whose click list is `actions`.
    engine::SceneObject* Build(const std::string& actions) {
        // The root must exist before the template is built, because "/Menu" targets are resolved
        // during the build.
        engine.CreateObject("Menu")->AddComponent<FancyMenu>();
        assets.PutTemplateText("button.template.json", R"({"name": "Button",
            "components": [{"type": "SceneEventClicker", "onClick": )" +
                                                           actions + R"(}],
            "children": [{"name": "Popup", "active": false},
                         {"name": "Panel", "components": [{"type": "SceneEventMenu"}]}]})");
        return engine::Instantiate("button.template.json");
    }
    // Returns the error so that a test can look at its file, pointer and text. If the build
    // passes, the test is marked failed and an empty error is returned, so the loop over the cases
    // goes on.
    engine::AssetError BuildError(const std::string& actions) {
        try {
            Build(actions);
        } catch (const engine::AssetError& e) {
            return e;
        }
        ADD_FAILURE() << "expected an asset error for " << actions;
        return engine::AssetError("", "", "");
    }

    engine::Engine engine;
    engine::AssetDatabase assets{"."};
    engine::CapturingSink log;
};

TEST_F(SceneEventTest, RunsDesignerActionsInOrderThenCodeListeners) {
    engine::SceneObject* button = Build(R"([
        {"action": "SetActive", "target": "Popup"},
        {"action": "Call", "target": "/Menu#SceneEventFancyMenu", "method": "StartGame"},
        {"action": "Call", "target": "Panel", "method": "Close"}])");
    auto& ev = button->GetComponent<Clicker>()->onClick;
    ev.AddListener([] { g_calls.push_back("code"); });
    // The listener is already added here, so a count of 3 shows that only designer actions are
    // counted.
    ASSERT_EQ(ev.ActionCount(), 3u);
    EXPECT_EQ(ev.GetAction(0).actionName(), "SetActive");

    ev.Invoke();
    // Popup starts inactive in the template and the action gives no "value", so leaving it out
    // means switching the object on.
    EXPECT_TRUE(button->Find("Popup")->activeSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"StartGame", "Close", "code"}));
}

TEST_F(SceneEventTest, WiringMistakesAreAssetErrorsAtTheirPointer) {
    struct Case {
        const char* actions;
        const char* pointer;
        const char* says;
    };
    // The pointer goes as deep as the mistake allows: to the action when its kind is unknown or
    // absent, to "target" when the object or its method cannot be found, and to the misspelled
    // member itself for an unknown field.
    const Case cases[] = {
        {R"([{"action": "SetActive", "target": "Popup"}, {"action": "Explode"}])",
         "/components/0/onClick/1", "unknown scene action 'Explode'"},
        {R"([{"target": "Popup"}])", "/components/0/onClick/0", "missing required field 'action'"},
        {R"([{"action": "Call", "target": "Panel", "method": "Open"}])",
         "/components/0/onClick/0/target", "no component of 'Panel' has a method 'Open'"},
        {R"([{"action": "Call", "target": "/Menu#SceneEventFancyMenu", "method": "Open"}])",
         "/components/0/onClick/0/target", "(it has: StartGame, Close)"},
        {R"([{"action": "SetActive", "target": "Nowhere"}])", "/components/0/onClick/0/target",
         "no object at"},
        {R"([{"action": "SetActive", "target": "Popup", "valu": true}])",
         "/components/0/onClick/0/valu", "unknown field"},
    };
    for (const Case& c : cases) {
        engine::AssetError e = BuildError(c.actions);
        EXPECT_EQ(e.file(), "button.template.json") << c.actions;
        EXPECT_EQ(e.pointer(), c.pointer) << c.actions;
        // Only a part of the message is compared, so the wording around it is free to change.
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

TEST_F(SceneEventTest, ActionWithAGoneTargetIsSkippedWithAWarning) {
    engine::SceneObject* button = Build(R"([
        {"action": "Call", "target": "Panel", "method": "Close"},
        {"action": "Call", "target": "/Menu", "method": "StartGame"}])");
    // Panel was there when the action was bound, so the build succeeds and the loss shows only at
    // Invoke. The frame in between lets the destruction finish.
    engine::Destroy(button->Find("Panel"));
    engine.Frame(1.f / 60);
    button->GetComponent<Clicker>()->onClick.Invoke();
    // The action after the skipped one still runs, so one dead target does not stop the rest of
    // the list.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"StartGame"}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Call to 'Close' is gone"), 1u);
}

TEST_F(SceneEventTest, CodeListenersCanBeRemovedAndDieWithTheirOwner) {
    engine::SceneEvent ev;
    EXPECT_TRUE(ev.Empty());
    int plain = 0, owned = 0;
    auto token = ev.AddListener([&] { ++plain; });
    auto* owner = engine.CreateObject("Owner");
    // A listener with an owner needs no token: it is dropped once the owner is destroyed.
    ev.AddListener(owner, [&] { ++owned; });
    ev.Invoke();
    ev.RemoveListener(token);
    engine::Destroy(owner);
    engine.Frame(1.f / 60);
    // Neither listener may run now, one removed by token and one gone with its owner, so both
    // counters stay at 1.
    ev.Invoke();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 1);
    // Empty holds again, so the listener of a destroyed owner no longer counts.
    EXPECT_TRUE(ev.Empty());
}

}  // namespace
