/*
 * Tests components that raise a flag on their own: while enabled, while alive, on alternate button
 * presses, or while the pointer is over them. The fixture starts a flag service, each test creates
 * its components and runs one frame so that they start, then changes the object, the button or the
 * pointer and asks the service whether the flag is raised. Destroyed objects let go of their flag
 * only after another frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "framework/services/flags/flag_raisers/raise_flag_while_alive.h"
#include "framework/services/flags/flag_raisers/raise_flag_while_enabled.h"
#include "framework/services/flags/flag_raisers/toggle_flag_on_button_press.h"
#include "framework/services/flags/flag_service.h"
#include "framework/support/service_fixture.h"

namespace {

using corvant::plinth::services::flags::FlagService;
using namespace corvant::plinth::services::flags::flag_raisers;

class FlagRaisersTest : public ::testing::Test {
  protected:
    void Frame() { engine.Frame(1.f / 60); }
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    // Must stay below engine and assets, which it uses while the fixture is being built.
    FlagService* flags = fwtest::StartRegistry(engine, assets, {R"({"type": "FlagService"})"})
                             .SafeInitializeService<FlagService>();
};

TEST_F(FlagRaisersTest, RaiseWhileEnabledHoldsTheFlagPerComponent) {
    auto* first = engine.CreateObject("First")->AddComponent<RaiseFlagWhileEnabled>();
    auto* second = engine.CreateObject("Second")->AddComponent<RaiseFlagWhileEnabled>();
    first->id = second->id = "busy";
    EXPECT_FALSE(flags->IsRaised("busy"));  // enabling before the start raises nothing
    Frame();
    // Each component counts as an owner of its own, so the flag stays raised until both have let
    // go.
    EXPECT_EQ(flags->FindFlag("busy")->OwnerCount(), 2u);
    first->SetEnabled(false);
    EXPECT_TRUE(flags->IsRaised("busy"));
    // Deactivating the whole object releases the flag just as disabling the component does.
    second->sceneObject().SetActive(false);
    EXPECT_FALSE(flags->IsRaised("busy"));
    // Once started, enabling raises the flag at once; no further frame is needed.
    first->SetEnabled(true);
    EXPECT_TRUE(flags->IsRaised("busy"));
    // The second object is still inactive, so the first is the only owner and its end must lower
    // the flag.
    engine::Destroy(&first->sceneObject());
    Frame();
    EXPECT_FALSE(flags->IsRaised("busy"));
}

TEST_F(FlagRaisersTest, RaiseWhileAliveHoldsTheFlagUntilDestroyed) {
    assets.Write("alive.template.json",
                 R"({ "components": [ { "type": "RaiseFlagWhileAlive", "id": "alive" } ] })");
    engine::SceneObject* obj = engine::Instantiate("alive.template.json");
    Frame();
    EXPECT_TRUE(flags->IsRaised("alive"));
    // Here lies the difference from RaiseFlagWhileEnabled: an inactive object still holds its
    // flag, and only destruction releases it.
    obj->SetActive(false);
    EXPECT_TRUE(flags->IsRaised("alive"));
    engine::Destroy(obj);
    Frame();
    EXPECT_FALSE(flags->IsRaised("alive"));
}

TEST_F(FlagRaisersTest, ToggleOnButtonPressRaisesThenLowers) {
    assets.Write("toggle.template.json", R"({ "components": [ { "type": "Button" },
        { "type": "ToggleFlagOnButtonPress", "id": "sound-off" } ] })");
    engine::SceneObject* obj = engine::Instantiate("toggle.template.json");
    // The toggle has to start before the first press, or it would miss the click.
    Frame();
    auto* button = obj->GetComponent<engine::Button>();
    button->Press();
    EXPECT_TRUE(flags->IsRaised("sound-off"));
    // The component's own state must agree with the service, since it decides whether the next
    // press raises or lowers.
    EXPECT_TRUE(obj->GetComponent<ToggleFlagOnButtonPress>()->isRaised());
    button->Press();
    EXPECT_FALSE(flags->IsRaised("sound-off"));
}

TEST_F(FlagRaisersTest, RaiseWhileMouseOverFollowsThePointer) {
    assets.Write("hover.template.json",
                 R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Spot", "components": [
            { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "Image" },
            { "type": "RaiseFlagWhileMouseOver", "id": "hover" } ] } ] })");
    engine::SceneObject* root = engine::Instantiate("hover.template.json");
    Frame();
    engine::Vec2 centre;
    // Stops the test if no centre can be worked out, as the pointer would otherwise be sent to a
    // meaningless point.
    ASSERT_TRUE(engine::EventSystem::ScreenCenter(*root->Find("Spot"), centre));
    auto& events = engine.GetSystem<engine::EventSystem>();
    events.PointerMove(engine::kMousePointer, centre);
    EXPECT_TRUE(flags->IsRaised("hover"));
    // The point (1, 1) is outside the 300 by 300 spot, so the pointer leaves it and the flag drops
    // without a frame being run.
    events.PointerMove(engine::kMousePointer, {1, 1});
    EXPECT_FALSE(flags->IsRaised("hover"));
}

}  // namespace
