/*
 * Runs the framework's confirmation popup on the project's real UI assets and checks its texts,
 * its layer, its flags and which button confirms. The constructor registers the components, starts
 * a service manager from a preset of three service templates and gives the popup service the flag
 * and layering services it depends on. Tests then open the popup through Show, whose callback
 * counts confirmations, and close it by a simulated tap or a direct button press.
 */
#include "framework/services/popups/confirmation_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/register_components.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/layering/ui_layer.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"

namespace {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::services::ServiceManagerPreset;
using corvant::plinth::services::flags::FlagService;
using corvant::plinth::services::layering::LayeringService;
using corvant::plinth::services::popups::ConfirmationPopup;
using corvant::plinth::services::popups::PopupService;

// The shipped UI services and the framework's confirmation popup, from the project's assets.
class ConfirmationPopupTest : public ::testing::Test {
  protected:
    ConfirmationPopupTest() {
        engine.SetAssets(&assets);
        // Done before the templates are loaded, because they name their components by registered
        // type.
        corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());
        // The flag service's template exists only as this text; the other two in the preset come
        // from the source assets folder.
        assets.PutTemplateText(
            "tests/flag_service.template.json",
            R"({ "name": "FlagService", "components": [ { "type": "FlagService" } ] })");
        auto preset = std::make_shared<ServiceManagerPreset>();
        for (const char* path :
             {"tests/flag_service.template.json", "ui/layering_service.template.json",
              "ui/popup_service.template.json"})
            preset->services.emplace_back(assets.LoadTemplate(path));
        registry = engine.CreateObject("Services")->AddComponent<ServiceManager>();
        // The preset must be in place before Initialize, which starts the manager with it.
        registry->SetPreset(preset);
        registry->Initialize();
        flags = registry->SafeInitializeService<FlagService>();
        auto* layering = registry->SafeInitializeService<LayeringService>();
        // Prepare receives the other two services while the popup service is being initialised, so
        // both have to be fetched first.
        popups = registry->SafeInitializeService<PopupService>(
            [&](PopupService& p) { p.Prepare(*flags, *layering); });
    }

    // The setup runs when a new popup is built. If one is still shown, the same popup comes back
    // with its old texts and its old invert setting, so a test has to close it before calling this
    // again. The confirm callback captures the fixture alone, since it is kept until a button is
    // pressed, after the arguments of Show are gone.
    ConfirmationPopup* Show(bool invert) {
        return popups->SpawnOrGetPopup<ConfirmationPopup>([&](ConfirmationPopup& p) {
            p.Setup([this] { ++confirmed; }, "Leave?", "Your run ends here.", "Yes", "No", invert);
        });
    }

    engine::Engine engine;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    ServiceManager* registry = nullptr;
    FlagService* flags = nullptr;
    PopupService* popups = nullptr;
    int confirmed = 0;
};

TEST_F(ConfirmationPopupTest, ShowsItsMessagesOnThePopupLayerAndHoldsBothFlags) {
    ConfirmationPopup* p = Show(false);
    EXPECT_EQ(p->headerText->text(), "Leave?");
    EXPECT_EQ(p->explanationText->text(), "Your run ends here.");
    EXPECT_EQ(p->okText->text(), "Yes");
    EXPECT_EQ(p->cancelText->text(), "No");
    EXPECT_EQ(p->sceneObject().parent()->name(), "Layer: Popups");
    EXPECT_TRUE(flags->IsRaised(PopupService::FaderPopupFlag));
    EXPECT_TRUE(flags->IsRaised(PopupService::BlockerPopupFlag));

    // A real tap on the OK button confirms.
    engine.Frame(1.f / 60);
    engine::Vec2 ok;
    // Stops the test if the button has no place on the screen, before a tap is sent to a
    // meaningless point.
    ASSERT_TRUE(engine::EventSystem::ScreenCenter(p->okButton->sceneObject(), ok));
    auto& events = engine.GetSystem<engine::EventSystem>();
    // Down and up of the same pointer at the same point make one tap.
    events.PointerDown(0, ok);
    events.PointerUp(0, ok);
    EXPECT_EQ(confirmed, 1);
    // The popup is closed by the time the tap has been handled, with no further frame.
    EXPECT_FALSE(popups->IsShown(typeid(ConfirmationPopup)));
    EXPECT_FALSE(flags->IsRaised(PopupService::BlockerPopupFlag));
}

TEST_F(ConfirmationPopupTest, InvertSwapsOkAndCancelButCloseAlwaysCancels) {
    // confirmed is the number of callback runs expected after one press. Inverted, "ok" gives 0
    // and "cancel" gives 1, while "close" gives 0 either way.
    struct Case {
        bool invert;
        const char* button;
        int confirmed;
    } cases[] = {
        {false, "ok", 1}, {false, "cancel", 0}, {false, "close", 0},
        {true, "ok", 0},  {true, "cancel", 1},  {true, "close", 0},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and would otherwise add up over the six cases.
        confirmed = 0;
        ConfirmationPopup* p = Show(c.invert);
        const std::string b = c.button;
        engine::Button* button = b == "ok"       ? p->okButton.Get()
                                 : b == "cancel" ? p->cancelButton.Get()
                                                 : p->closeButton.Get();
        // Pressed with no frame since Show, so the popup must react to its buttons as soon as it
        // is returned.
        button->Press();
        EXPECT_EQ(confirmed, c.confirmed) << "invert " << c.invert << ", " << b;
        EXPECT_FALSE(popups->IsShown(typeid(ConfirmationPopup))) << b;
        // Ends the frame, so that the hidden popup is destroyed before the next case opens a new
        // one.
        engine.Frame(1.f / 60);
    }
}

}  // namespace
