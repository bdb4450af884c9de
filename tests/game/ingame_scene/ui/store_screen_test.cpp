// The store screen on the shipped templates: a button per skin, the four states, buying and
// wearing with their sounds and feedback, the slides and their flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ingame_scene/ui/skin_button.h"
#include "game/ingame_scene/ui/store_menu_popup.h"
#include "tests/game/ingame_scene/ui/screen_services.h"

using corvant::tessel::FlagIds;
using corvant::tessel::ingame_scene::ui::SkinButton;
using corvant::tessel::ingame_scene::ui::StoreMenuPopup;
using screentest::ScreenServices;
using State = SkinButton::State;

namespace {

// The store opened the way a player opens it, with a given balance and set of owned skins. Once
// constructed, the popup exists but its opening slide has not begun.
struct StoreScreen {
    ScreenServices s;
    StoreMenuPopup* popup = nullptr;
    engine::SceneObject* storeButton = nullptr;

    explicit StoreScreen(int32_t balance = 0, std::vector<std::string> owned = {}) {
        // Ownership is written into the save document before StartAll, because the services read
        // it as they start. With no owned skins the key is left unset, as for a new player.
        if (!owned.empty()) {
            std::string list;
            // Builds a quoted, comma-separated list: two ids a and b become "a", "b".
            for (const auto& id : owned) list += (list.empty() ? "\"" : ", \"") + id + "\"";
            s.prefs().values["TesselSaveData"] =
                R"({"StoreData": {"unlockedItems": [)" + list + "]}}";
        }
        s.StartAll();
        // Granted before the screen opens, so the skin buttons meet this balance when they first
        // work out their state.
        if (balance) s.meta->GainCurrency(balance);
        // The opening button, as the main menu holds it.
        storeButton = engine::Instantiate("ui/store/store_button.template.json",
                                          &s.layering->GetLayer("", "")->sceneObject());
        // A frame passes between creating the button and pressing it, so that its components are
        // running by then.
        s.engine.Frame(screentest::kDt);
        storeButton->GetComponent<engine::Button>()->Press();
        // Found with no frame after the press: the popup is created within the press itself.
        popup = s.engine.FindObjectOfType<StoreMenuPopup>();
    }
    // Gives the buttons in hierarchy order, which is the order the player sees and the one the
    // expected state lists follow.
    std::vector<SkinButton*> Buttons() const {
        return popup->Content->GetComponentsInChildren<SkinButton>();
    }
    // Throws for an unknown id, so a wrong skin name fails with its name in the message.
    SkinButton& Button(const char* skinId) const {
        for (SkinButton* b : Buttons())
            if (b->skin()->Id() == skinId) return *b;
        throw std::runtime_error(std::string("no button for ") + skinId);
    }
    std::vector<State> States() const {
        std::vector<State> out;
        for (SkinButton* b : Buttons()) out.push_back(b->state());
        return out;
    }
    std::string Worn() const { return s.customization->ActiveSkin()->Id(); }
};

TEST(StoreScreenTest, ListsEverySkinInStoreOrderWithPriceAndState) {
    // 12 coins lie between the two prices: the skin at 10 can be bought and the one at 25 cannot.
    StoreScreen t(12);
    ASSERT_NE(t.popup, nullptr);
    std::vector<SkinButton*> buttons = t.Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(t.popup->SkinButtonCount(), 3u);
    std::vector<std::string> ids;
    for (SkinButton* b : buttons) ids.push_back(b->skin()->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{savetest::kDefaultSkin, savetest::kCheapSkin,
                                             savetest::kDearSkin}));
    EXPECT_EQ(t.States(), (std::vector<State>{State::Equiped, State::Buyable, State::NotBuyable}));

    SkinButton& worn = *buttons[0];
    SkinButton& cheap = *buttons[1];
    SkinButton& dear = *buttons[2];
    // The worn skin shows no price at all, while the others keep theirs and differ in colour.
    EXPECT_FALSE(worn.costText->sceneObject().activeSelf());
    EXPECT_EQ(cheap.costText->text(), "10");
    EXPECT_EQ(dear.costText->text(), "25");
    EXPECT_TRUE(cheap.costText->sceneObject().activeSelf());
    EXPECT_EQ(cheap.costText->color(), cheap.buyableColor);
    EXPECT_EQ(dear.costText->color(), dear.notBuyableColor);
    // The sprite that the button really shows, taken from its target graphic, so the checks
    // compare the picture and not just the state.
    auto picture = [](SkinButton& b) {
        return dynamic_cast<engine::UIImage*>(b.button->targetGraphic())->sprite();
    };
    EXPECT_EQ(picture(worn), worn.equipedSprite);
    EXPECT_EQ(picture(cheap), cheap.notBoughtSprite);
    // The designer-wired labels follow the state.
    EXPECT_TRUE(worn.sceneObject().Find("Worn")->activeSelf());
    EXPECT_FALSE(cheap.sceneObject().Find("Worn")->activeSelf());
    EXPECT_FALSE(cheap.sceneObject().Find("Owned")->activeSelf());

    // Pressing the store button again returns the open screen.
    t.storeButton->GetComponent<engine::Button>()->Press();
    // The second press must not stack another copy of the screen on the first.
    EXPECT_EQ(t.s.engine.FindObjectsOfType<StoreMenuPopup>().size(), 1u);
}

TEST(StoreScreenTest, PressingASkinButton) {
    // One press and everything it may change: the sound, the balance, the worn skin, every
    // button's state, and how many times the preferences are written.
    struct Case {
        const char* name;
        int32_t balance;
        std::vector<std::string> owned;
        const char* pressed;
        const char* sound;
        int32_t balanceAfter;
        const char* wornAfter;
        std::vector<State> statesAfter;
        std::size_t documentWrites;
    };
    // The prices are 10 and 25. Buying the dear skin with 30 leaves 5, so the cheap one turns from
    // buyable to not buyable in the same press. With 24 the dear skin is one coin short, and
    // nothing may change or be written.
    const Case cases[] = {
        {"the worn skin",
         30,
         {},
         savetest::kDefaultSkin,
         "ui-button-positive-click",
         30,
         savetest::kDefaultSkin,
         {State::Equiped, State::Buyable, State::Buyable},
         0},
        {"an owned skin",
         0,
         {savetest::kDearSkin},
         savetest::kDearSkin,
         "ui-button-positive-click",
         0,
         savetest::kDearSkin,
         {State::Owned, State::NotBuyable, State::Equiped},
         1},
        {"a skin one short",
         24,
         {},
         savetest::kDearSkin,
         "ui-button-invalid-action",
         24,
         savetest::kDefaultSkin,
         {State::Equiped, State::Buyable, State::NotBuyable},
         0},
        {"an affordable skin",
         30,
         {},
         savetest::kDearSkin,
         "store-skin-bought",
         5,
         savetest::kDearSkin,
         {State::Owned, State::NotBuyable, State::Equiped},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a store of its own, so no purchase carries over to the next.
        StoreScreen t(c.balance, c.owned);
        // Lets sounds from opening the store run out, so that the list below holds just what this
        // press plays.
        t.s.Silence();
        // Counted after the setup, which may write as well, so that the difference belongs to the
        // press alone.
        const std::size_t writesBefore = t.s.prefs().Writes().size();
        t.Button(c.pressed).button->Press();
        EXPECT_EQ(t.s.Playing(), std::vector<std::string>{c.sound});
        EXPECT_EQ(t.s.meta->Currency(), c.balanceAfter);
        EXPECT_EQ(t.Worn(), c.wornAfter);
        EXPECT_EQ(t.States(), c.statesAfter);
        EXPECT_EQ(t.s.prefs().Writes().size() - writesBefore, c.documentWrites);
    }
}

TEST(StoreScreenTest, ASkinTooDearSaysHowManyCoinsAreMissingAndABuyCelebrates) {
    // The balance goes 18, 22, 25 against a price of 25: 7 missing, then 3, then exactly enough to
    // buy.
    StoreScreen t(18);
    SkinButton& dear = t.Button(savetest::kDearSkin);  // 25
    engine::SceneObject& missing = *dear.sceneObject().Find("Missing");
    EXPECT_FALSE(missing.activeSelf());
    dear.button->Press();
    ASSERT_TRUE(missing.activeSelf());
    EXPECT_EQ(dear.missingText->text(), "7 MORE");
    t.s.Run(1.0f);
    t.s.meta->GainCurrency(4);
    dear.button->Press();  // pressed again: the count is today's, and shown for longer
    EXPECT_EQ(dear.missingText->text(), "3 MORE");
    t.s.Run(1.0f);
    // Two seconds after the first press but one after the second, so the label's time must have
    // started again. It is gone 0.6 s later, which places its length between 1 and about 1.6
    // seconds.
    EXPECT_TRUE(missing.activeSelf());
    t.s.Run(0.6f);
    EXPECT_FALSE(missing.activeSelf());

    // Bought: the burst shows and fades, the button punches.
    t.s.meta->GainCurrency(3);
    engine::SceneObject& burst = *dear.sceneObject().Find("Burst");
    EXPECT_FALSE(burst.activeSelf());
    // Taken before the press, so the punch can be seen growing past it and then returning to
    // exactly this size.
    const engine::Vec3 size = dear.sceneObject().localScale();
    dear.button->Press();
    EXPECT_EQ(dear.state(), State::Equiped);
    // The purchase must leave no shortage label beside the celebration.
    EXPECT_FALSE(missing.activeSelf());
    ASSERT_TRUE(burst.activeSelf());
    t.s.Run(0.1f);
    EXPECT_GT(dear.sceneObject().localScale().x, size.x);
    EXPECT_GT(burst.GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
    // About 1.4 s after the purchase, the burst must have faded and the punch must have ended
    // without leaving the button a little larger.
    t.s.Run(1.3f);
    EXPECT_LT(burst.GetComponent<engine::CanvasGroup>()->alpha(), 0.01f);
    EXPECT_EQ(dear.sceneObject().localScale(), size);
}

TEST(StoreScreenTest, ABalanceChangeWhileOpenRecoloursThePrices) {
    // One coin below the cheap price: gaining 1 makes it affordable and spending 5 undoes that,
    // while the dear skin stays out of reach throughout.
    StoreScreen t(9);
    SkinButton& cheap = t.Button(savetest::kCheapSkin);
    SkinButton& dear = t.Button(savetest::kDearSkin);
    EXPECT_EQ(cheap.costText->color(), cheap.notBuyableColor);
    t.s.meta->GainCurrency(1);  // a quest prize, say
    // Checked with no frame in between: the buttons follow the balance event directly, so the
    // price is right at once.
    EXPECT_EQ(cheap.state(), State::Buyable);
    EXPECT_EQ(cheap.costText->color(), cheap.buyableColor);
    EXPECT_EQ(dear.costText->color(), dear.notBuyableColor);
    t.s.meta->SpendCurrency(5);
    EXPECT_EQ(cheap.costText->color(), cheap.notBuyableColor);
}

TEST(StoreScreenTest, FlagsAndWindowFollowBothSlides) {
    StoreScreen t;
    engine::SceneObject& window = *t.popup->Window;
    // Read before the slide starts, while the window still stands where the template places it,
    // which is also where the slide must end.
    const engine::Vec3 open = window.localPosition();
    const engine::Vec3 closed = t.popup->ClosedPosRef->localPosition();
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpen));  // the slide starts when the screen starts

    t.s.Run(0.1f);
    EXPECT_TRUE(t.s.Raised(FlagIds::UiStoreOpen));
    EXPECT_TRUE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
    // Six frames in, the window is strictly between its two places, moving up from the closed one.
    EXPECT_LT(window.localPosition().y, open.y);
    EXPECT_GT(window.localPosition().y, closed.y);

    // With the earlier 0.1 s this makes 22 frames, about 0.34 s, by which time the slide is over.
    // The animating flag drops while the open flag stays.
    t.s.Run(0.25f);
    EXPECT_TRUE(t.s.Raised(FlagIds::UiStoreOpen));
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
    EXPECT_EQ(window.localPosition(), open);

    // Counted while the screen is open, as the baseline for the check that its buttons
    // unsubscribe.
    const std::size_t listeners = t.s.meta->CurrencyChanged.Count();
    ScreenServices::ButtonAt(t.popup->sceneObject(), "Window/CloseButton").Press();
    t.popup->StartClosing();  // a second request changes nothing
    // Both flags drop as soon as closing is asked for, not at the end of the slide: code that
    // watches them is free while the window is still moving, and the popup stays shown until the
    // slide is done.
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpen));
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
    t.s.Run(0.1f);
    EXPECT_TRUE(t.s.popups->IsShown(typeid(StoreMenuPopup)));
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpen));

    // By now the closing slide is over, and the popup must be both hidden in the service and gone
    // from the scene.
    t.s.Run(0.25f);
    EXPECT_FALSE(t.s.popups->IsShown(typeid(StoreMenuPopup)));
    EXPECT_EQ(t.s.engine.FindObjectOfType<StoreMenuPopup>(), nullptr);
    // The skin buttons went with the screen and left the services' events.
    EXPECT_EQ(t.s.meta->CurrencyChanged.Count(), listeners - 3);
    // Three skins, one balance listener each. A button that stayed subscribed would be called
    // after it was destroyed.
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpen));
}

TEST(StoreScreenTest, ClosingDuringTheOpeningSlideLowersBothFlags) {
    StoreScreen t;
    t.s.Run(0.1f);
    ASSERT_TRUE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
    // Closing starts while the opening slide is still under way, so the two must not work against
    // each other.
    t.popup->StartClosing();
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpen));
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
    // Long enough for either slide to finish: the interrupted opening must not raise a flag again
    // at its end, and the closing must still take the popup away.
    t.s.Run(0.4f);
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
    EXPECT_FALSE(t.s.popups->IsShown(typeid(StoreMenuPopup)));
}

TEST(StoreScreenTest, AScreenTakenAwayWithoutClosingGivesItsFlagsUp) {
    StoreScreen t;
    t.s.Run(0.1f);
    ASSERT_TRUE(t.s.Raised(FlagIds::UiStoreOpen));
    // Goes round StartClosing, so no closing slide runs to lower the flags. They have to be given
    // up as the screen goes away, and a single frame is allowed for that.
    t.s.popups->HidePopup<StoreMenuPopup>();
    t.s.Run(screentest::kDt);
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpen));
    EXPECT_FALSE(t.s.Raised(FlagIds::UiStoreOpenAnimating));
}

}  // namespace
