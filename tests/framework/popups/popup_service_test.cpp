/*
 * Checks the life of popups under the popup service: building from a table of templates, placing
 * on a layer, raising and lowering the fader and blocker flags, hiding, and errors in the table.
 * Recording popups append their hooks to one list, and the callbacks and subscribers in the tests
 * write there too, so a single comparison shows the whole order. The fixture must write the popup
 * templates before it starts the service, because the service reads its table on starting. A shown
 * popup is tracked by its class, so asking for that class again returns the same instance until it
 * is hidden or destroyed.
 */
#include "framework/services/popups/popup_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/ui/button.h"
#include "framework/layering/ui_services_fixture.h"
#include "framework/services/layering/ui_layer.h"
#include "framework/services/popups/popup_button.h"
#include "framework/services/popups/popup_close_button.h"

namespace {

using corvant::plinth::services::popups::Popup;
using corvant::plinth::services::popups::PopupButton;
using corvant::plinth::services::popups::PopupService;

// Shared by the popups' hooks and the test bodies. SetUp empties it, and tests clear it again when
// the records of opening would get in the way.
std::vector<std::string> g_log;

// Records its hooks as "<name>.<hook>".
struct RecordingPopup : Popup {
    // Filled from the template. A "?" in the records would mean that a hook ran before the fields
    // were read.
    std::string label = "?";
    int shownCount = 0;  // changed by tests; a fresh instance starts at 0 again
    // The base class must describe its fields first; the templates set "fadesBG", "blocksInput",
    // "canvasID" and "layerID", which this class does not bind itself.
    void Describe(engine::Fields& f) override {
        Popup::Describe(f);
        f("label", label);
    }
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void Verify() override { g_log.push_back(label + ".Verify"); }
    void OnInit() override { g_log.push_back(label + ".OnInit"); }
    void OnBeforeHide() override { g_log.push_back(label + ".OnBeforeHide"); }
};
// The service looks popups up by class, so each kind needs a type of its own even with nothing to
// add. Whether one fades or blocks is set in its template, not here.
struct FadingBlockingPopup : RecordingPopup {};
struct FadingPopup : RecordingPopup {};
struct PlainPopup : RecordingPopup {};
struct UnlistedPopup : RecordingPopup {};

// Counts how often a press led to a popup being prepared.
struct PlainPopupButton : PopupButton<PlainPopup> {
    int prepared = 0;
    void OnInit() override {}
    void PreparePopup(PlainPopup&) override { ++prepared; }
};

// A bare JSON array, which the fixture wraps as "popupList". UnlistedPopup is registered but left
// out, for the lookup errors.
const char* kPopupList = R"([ "template:popups/both.template.json",
    "template:popups/fading.template.json", "template:popups/plain.template.json" ])";

class PopupServiceTest : public ::testing::Test {
  protected:
    // The component registry is global, so registering once for the whole suite is enough.
    static void SetUpTestSuite() {
        auto& r = engine::ComponentRegistry::Global();
        r.Register<FadingBlockingPopup>("TestFadingBlockingPopup");
        r.Register<FadingPopup>("TestFadingPopup");
        r.Register<PlainPopup>("TestPlainPopup");
        r.Register<UnlistedPopup>("TestUnlistedPopup");
        r.Register<PlainPopupButton>("TestPlainPopupButton");
    }
    void SetUp() override { g_log.clear(); }
    // Static and given the assets to write to, because the test of table errors fills a second set
    // of services with the same templates.
    static void WritePopups(fwtest::TempAssets& a) {
        // The templates cover three ways to name a layer: "Both" gives a layer and leaves the
        // canvas to the default, "Fading" gives neither, and "Plain" gives both.
        a.Write("popups/both.template.json", R"({ "name": "Both", "components": [
            { "type": "TestFadingBlockingPopup", "label": "Both", "fadesBG": true,
              "blocksInput": true, "layerID": "Popups" } ] })");
        a.Write("popups/fading.template.json", R"({ "name": "Fading", "components": [
            { "type": "TestFadingPopup", "label": "Fading", "fadesBG": true } ] })");
        a.Write("popups/plain.template.json", R"({ "name": "Plain", "position": [3, 4, 0],
            "components": [ { "type": "TestPlainPopup", "label": "Plain", "canvasID": "Side",
                              "layerID": "High" } ],
            "children": [ { "name": "Close", "components": [ { "type": "Button" },
                                                             { "type": "PopupCloseButton" } ] } ] })");
    }
    // Writes the templates first, since ui.Popups() starts the service, which then loads what the
    // list names.
    PopupService& Popups() {
        WritePopups(ui.assets);
        return ui.Popups();
    }
    bool Raised(std::string_view id) { return ui.Flags().IsRaised(id); }

    engine::Engine engine;
    fwtest::UiServices ui{engine, fwtest::kTwoCanvases, kPopupList};
};

TEST_F(PopupServiceTest, ShowingBuildsOnTheNamedLayerAndPreparesBeforeInit) {
    PopupService& popups = Popups();
    EXPECT_EQ(popups.EntryCount(), 3u);
    EXPECT_TRUE(g_log.empty());  // reading the table runs no popup code
    // Catches the instance passed to the callback, to show that it is the one returned in the end.
    PlainPopup* seen = nullptr;
    PlainPopup* p = popups.SpawnOrGetPopup<PlainPopup>([&](PlainPopup& np) {
        seen = &np;
        g_log.push_back("onSpawned");
    });
    EXPECT_EQ(seen, p);
    // The callback runs after Awake but before Verify and OnInit, so values it sets are in place
    // when the popup checks itself and initialises.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Plain.Awake", "onSpawned", "Plain.Verify",
                                               "Plain.OnInit"}));
    EXPECT_EQ(p->service(), &popups);
    EXPECT_TRUE(popups.IsShown(typeid(PlainPopup)));
    EXPECT_EQ(p->sceneObject().parent(), &ui.Layering().GetLayer("Side", "High")->sceneObject());
    // The template's (3, 4, 0) is taken as a position local to the layer.
    EXPECT_EQ(p->sceneObject().localPosition(), (engine::Vec3{3, 4, 0}));
    // The empty layer id is the default layer of the canvas.
    auto* fading = popups.SpawnOrGetPopup<FadingPopup>();
    EXPECT_EQ(fading->sceneObject().parent(), &ui.Layering().GetLayer("")->sceneObject());
}

TEST_F(PopupServiceTest, AskingAgainWhileShownReturnsTheSameInstanceAndChangesNothing) {
    PopupService& popups = Popups();
    int spawned = 0;
    auto* first = popups.SpawnOrGetPopup<FadingBlockingPopup>([&](auto&) { ++spawned; });
    g_log.clear();
    // The popup is still shown, so this callback is skipped; whatever a caller wanted to set in it
    // is not applied.
    auto* again = popups.SpawnOrGetPopup<FadingBlockingPopup>([&](auto&) { ++spawned; });
    EXPECT_EQ(first, again);
    EXPECT_EQ(spawned, 1);
    EXPECT_TRUE(g_log.empty());
    // A second owner here would keep the fader raised after the single hide.
    EXPECT_EQ(ui.Flags().FindFlag("FaderPopup")->OwnerCount(), 1u);
}

TEST_F(PopupServiceTest, FaderAndBlockerFlagsFollowEveryShownPopup) {
    PopupService& popups = Popups();
    popups.SpawnOrGetPopup<FadingBlockingPopup>();
    EXPECT_TRUE(Raised("FaderPopup"));
    EXPECT_TRUE(Raised("BlockerPopup"));
    // Now two popups hold the fader and one holds the blocker. Hiding the first lowers the blocker
    // at once, while the fader stays up until the second is hidden.
    popups.SpawnOrGetPopup<FadingPopup>();
    popups.HidePopup<FadingBlockingPopup>();
    EXPECT_TRUE(Raised("FaderPopup"));
    EXPECT_FALSE(Raised("BlockerPopup"));
    popups.HidePopup<FadingPopup>();
    EXPECT_FALSE(Raised("FaderPopup"));
}

TEST_F(PopupServiceTest, APopupThatNeitherFadesNorBlocksTouchesNoFlag) {
    PopupService& popups = Popups();
    // Comparing the count of known flags is stricter than asking whether they are raised: it also
    // shows that none was created.
    const std::size_t flags = ui.Flags().FlagCount();
    popups.SpawnOrGetPopup<PlainPopup>();
    popups.HidePopup<PlainPopup>();
    EXPECT_EQ(ui.Flags().FlagCount(), flags);
}

TEST_F(PopupServiceTest, HidingRunsTheHooksThenTheSubscribersThenLowersTheFlags) {
    PopupService& popups = Popups();
    auto* p = popups.SpawnOrGetPopup<FadingBlockingPopup>();
    // Subscribers run while the popup still counts as shown and its flags are still up, so they
    // see the state from before the hiding.
    p->OnHidden.Add([&](Popup& hidden) {
        EXPECT_EQ(&hidden, p);
        EXPECT_TRUE(Raised("FaderPopup"));
        EXPECT_TRUE(Raised("BlockerPopup"));
        EXPECT_TRUE(popups.IsShown(typeid(FadingBlockingPopup)));
        g_log.push_back("OnHidden 1");
        // Asking again from inside the hiding is ignored: no hook or subscriber runs twice.
        popups.HidePopup<FadingBlockingPopup>();
    });
    // Comes after the nested request above, so its single entry shows that the request neither ran
    // the list again nor cut it short.
    p->OnHidden.Add([&](Popup&) { g_log.push_back("OnHidden 2"); });
    // Drops the records of opening, leaving those of hiding to be compared.
    g_log.clear();
    p->Hide();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Both.OnBeforeHide", "OnHidden 1", "OnHidden 2"}));
    EXPECT_FALSE(Raised("FaderPopup"));
    EXPECT_FALSE(popups.IsShown(typeid(FadingBlockingPopup)));
    // Hiding again in the same frame, or a class never shown, is ignored too.
    popups.HidePopup<FadingBlockingPopup>();
    popups.HidePopup<FadingPopup>();
    // Still the three entries from the one real hiding.
    EXPECT_EQ(g_log.size(), 3u);
    EXPECT_TRUE(p->sceneObject().IsAlive());  // until the end of the frame
    // The reference turns null once the object is destroyed. The plain pointer p would be left
    // dangling, so it must not be used after the frame.
    engine::Ref<Popup> ref = p;
    engine.Frame(1.f / 60);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(PopupServiceTest, ShowingAfterHidingBuildsAFreshInstance) {
    PopupService& popups = Popups();
    auto* first = popups.SpawnOrGetPopup<PlainPopup>();
    // Marks the old instance; a popup that was kept and shown again would still hold 5.
    first->shownCount = 5;
    popups.HidePopup<PlainPopup>();
    int spawned = 0;
    auto* second = popups.SpawnOrGetPopup<PlainPopup>([&](PlainPopup&) { ++spawned; });
    // No frame has passed, so the first object still exists and its address cannot have been
    // reused. Different pointers therefore mean different popups.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->shownCount, 0);
    EXPECT_EQ(spawned, 1);
}

TEST_F(PopupServiceTest, APopupDestroyedBehindTheServiceIsNoLongerShown) {
    PopupService& popups = Popups();
    auto* p = popups.SpawnOrGetPopup<FadingBlockingPopup>();
    // Bypasses the service, so no hiding runs; the service has to notice by itself that its popup
    // is gone.
    engine.DestroyImmediate(&p->sceneObject());
    EXPECT_NE(popups.SpawnOrGetPopup<FadingBlockingPopup>(), nullptr);
    // If the destroyed popup still held the flag, there would be two owners, and the hide below
    // would leave the blocker raised.
    EXPECT_EQ(ui.Flags().FindFlag("BlockerPopup")->OwnerCount(), 1u);
    popups.HidePopup<FadingBlockingPopup>();
    EXPECT_FALSE(Raised("BlockerPopup"));
}

TEST_F(PopupServiceTest, AFailingPreparationShowsNothing) {
    PopupService& popups = Popups();
    // The callback throws after the popup has been built. The error reaches the caller, and
    // neither the shown state nor the fader may remain.
    EXPECT_THROW(popups.SpawnOrGetPopup<FadingPopup>(
                     [](FadingPopup&) { throw engine::InvalidOperationError("no match"); }),
                 engine::InvalidOperationError);
    EXPECT_FALSE(popups.IsShown(typeid(FadingPopup)));
    EXPECT_FALSE(Raised("FaderPopup"));
    // The failure does not block the class: a later request without the callback succeeds.
    EXPECT_NE(popups.SpawnOrGetPopup<FadingPopup>(), nullptr);
}

TEST_F(PopupServiceTest, TableAndLookupErrors) {
    PopupService& popups = Popups();
    EXPECT_THROW(popups.SpawnOrGetPopup<UnlistedPopup>(), engine::KeyNotFoundError);
    // A class missing from the table is an error even when hiding, whereas hiding a listed popup
    // that is not shown is ignored.
    EXPECT_THROW(popups.HidePopup<UnlistedPopup>(), engine::KeyNotFoundError);

    // expected is a part of the error message, not the whole of it.
    struct Case {
        const char* list;
        const char* expected;
    } cases[] = {
        {R"([ "template:popups/fading.template.json", "template:popups/fading2.template.json" ])",
         "two templates of popup TestFadingPopup"},
        {R"([ "template:popups/none.template.json" ])", "has no Popup on its root"},
    };
    for (const Case& c : cases) {
        // The table is read when the service starts, so each list needs its own engine and
        // services.
        engine::Engine other;
        fwtest::UiServices services(other, fwtest::kTwoCanvases, c.list);
        WritePopups(services.assets);
        // A second file with the same popup class as the "fading" template. The first list names
        // both, and one class may have only one template.
        services.assets.Write("popups/fading2.template.json",
                              R"({ "components": [ { "type": "TestFadingPopup" } ] })");
        // A root without components, so the second list leads to a template with no Popup to
        // register.
        services.assets.Write("popups/none.template.json", R"({ "name": "None" })");
        try {
            services.Popups();
            ADD_FAILURE() << "no error for " << c.list;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(PopupServiceTest, PopupButtonsOpenAndCloseButtonsClose) {
    PopupService& popups = Popups();
    engine::SceneObject* opener = engine.CreateObject("Opener");
    auto* button = opener->AddComponent<engine::Button>();
    auto* popupButton = opener->AddComponent<PlainPopupButton>();
    // Lets the components on the opener start before the first press.
    engine.Frame(1.f / 60);
    button->Press();
    ASSERT_TRUE(popups.IsShown(typeid(PlainPopup)));
    button->Press();  // already shown: not prepared again
    EXPECT_EQ(popupButton->prepared, 1);

    // The popup is already open, so this merely fetches the shown instance.
    auto* shown = popups.SpawnOrGetPopup<PlainPopup>();
    engine.Frame(1.f / 60);  // the close button starts
    shown->sceneObject().Find("Close")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(popups.IsShown(typeid(PlainPopup)));
    // The close button goes through the normal hiding, hooks included, rather than just destroying
    // the object.
    EXPECT_EQ(g_log.back(), "Plain.OnBeforeHide");
}

}  // namespace
