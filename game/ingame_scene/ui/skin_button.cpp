/*
 * Keeps one store button in step with its skin, the coin balance and the worn skin. Prepare binds
 * the skin, finds the services and subscribes to three change events, each of which leads to
 * Refresh, where the state is worked out afresh and drawn. A click plays a sound, then buys, wears
 * or refuses; it never calls Refresh itself but relies on those subscriptions. OnDestroy takes the
 * subscriptions back.
 */
#include "game/ingame_scene/ui/skin_button.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"
#include "game/customization/customization_service.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/sound_ids.h"
#include "game/store/tessel_store_service.h"
#include "game/store/unlockables/unlockable_skin.h"

namespace corvant::tessel::ingame_scene::ui {

using plinth::services::ServiceManager;

void SkinButton::Describe(engine::Fields& f) {
    f("notBoughtSprite", notBoughtSprite);
    f("boughtSprite", boughtSprite);
    f("equipedSprite", equipedSprite);
    f("buyableColor", buyableColor);
    f("notBuyableColor", notBuyableColor);
    f.Required("costText", costText);
    f.Required("skinSprite", skinSprite);
    f.Required("button", button);
    f("OnCantBuy", OnCantBuy);
    f("OnCanBuy", OnCanBuy);
    f("OnEnabled", OnEnabled);
    f("OnEquiped", OnEquiped);
    f("OnBought", OnBought);
    f("missingText", missingText);
    f("missingFormat", missingFormat);
    f("missingTime", missingTime);
}

void SkinButton::Prepare(store::unlockables::UnlockableSkin& skin) {
    // Checked before anything is bound or subscribed, so a badly wired button fails without
    // leaving listeners behind.
    if (!costText || !skinSprite || !button)
        engine::ThrowMissing(*this, "its costText, skinSprite and button");
    skin_ = &skin;
    // The store service is kept only as a sign that the skin, which it owns, is still alive;
    // OnDestroy tests it.
    storeService_ = ServiceManager::Get<store::TesselStoreService>();
    metagameService_ = &ServiceManager::Require<metagame::TesselMetagameService>(*this);
    audioService_ = &ServiceManager::Require<plinth::services::audio::AudioService>(*this);
    customizationService_ = &ServiceManager::Require<customization::CustomizationService>(*this);

    skinSprite->SetSprite(skin.StoreSprite());
    costText->SetText(std::to_string(skin.Cost()));
    clickToken_ = button->onClick().AddListener(this, [this] { OnClicked(); });
    unlockedToken_ =
        skin.OnUnlocked.Add(this, [this](store::unlockables::TesselUnlockable&) { Refresh(); });
    currencyToken_ =
        metagameService_->CurrencyChanged.Add(this, [this](int32_t, int32_t) { Refresh(); });
    skinToken_ = customizationService_->ActiveSkinChanged.Add(
        this, [this](store::unlockables::UnlockableSkin&) { Refresh(); });
    // The events report only later changes, so the first state has to be drawn by hand.
    Refresh();
}

engine::UIImage* SkinButton::ButtonImage() const {
    engine::Button* b = button.Get();
    if (!b) return nullptr;
    // The cast gives null when the target graphic is unset or of another kind, and the lookup
    // below takes over.
    if (auto* image = dynamic_cast<engine::UIImage*>(b->targetGraphic())) return image;
    return b->GetComponent<engine::UIImage>();
}

void SkinButton::Refresh() {
    // Without a skin there is no state to work out, so a call before Prepare has no effect.
    if (!skin_) return;
    auto* custom = customizationService_.Get();
    // The order of these tests matters: a worn skin is normally unlocked too, so testing ownership
    // first would show it as merely owned. Affordability counts only for a skin not yet unlocked.
    if (custom && custom->ActiveSkin() == skin_)
        state_ = State::Equiped;
    else if (skin_->IsUnlocked())
        state_ = State::Owned;
    else if (skin_->CanUnlock())
        state_ = State::Buyable;
    else
        state_ = State::NotBuyable;

    // The price is shown only while the skin can still be bought, and its colour tells whether the
    // coins suffice.
    const bool priced = state_ == State::Buyable || state_ == State::NotBuyable;
    if (engine::Text* cost = costText.Get()) {
        cost->sceneObject().SetActive(priced);
        if (priced) cost->SetColor(state_ == State::Buyable ? buyableColor : notBuyableColor);
    }
    if (engine::UIImage* image = ButtonImage()) {
        const engine::SpriteRef& sprite = state_ == State::Equiped ? equipedSprite
                                          : state_ == State::Owned ? boughtSprite
                                                                   : notBoughtSprite;
        // A state with no sprite assigned leaves the previous picture in place.
        if (sprite) image->SetSprite(sprite);
    }
    // The event fires on every refresh, even when the state is the same as before, so whatever is
    // hung on it must bear repeats.
    switch (state_) {
        case State::Equiped:
            OnEquiped.Invoke();
            break;
        case State::Owned:
            OnEnabled.Invoke();
            break;
        case State::Buyable:
            OnCanBuy.Invoke();
            break;
        case State::NotBuyable:
            OnCantBuy.Invoke();
            break;
    }
}

void SkinButton::Play(const char* soundId) {
    if (auto* audio = audioService_.Get()) audio->SoundEffectTriggered(soundId);
}

void SkinButton::OnClicked() {
    if (!skin_) return;
    if (skin_->IsUnlocked()) {
        Play(SoundIds::UiPositiveClick);
    } else if (!skin_->CanUnlock()) {
        Play(SoundIds::InvalidActions);
        // For a skin costing 50 and a balance of 30 this passes 20, which the default format shows
        // as "20 MORE". The return that follows keeps a refused skin from being worn.
        if (auto* meta = metagameService_.Get()) ShowMissing(skin_->Cost() - meta->Currency());
        return;
    } else {
        Play(SoundIds::StoreSkinBought);
        skin_->Unlock();
        OnBought.Invoke();
    }
    // Reached for an owned skin and for one just bought, so a purchase is put on at once without a
    // second press.
    if (auto* custom = customizationService_.Get()) custom->SetActiveSkin(*skin_);
}

void SkinButton::ShowMissing(int32_t coins) {
    engine::Text* text = missingText.Get();
    if (!text) return;
    text->SetText(engine::Format(missingFormat, coins));
    text->sceneObject().SetActive(true);
    engine::Routines& routines = sceneObject().engine().routines();
    // The earlier timer is stopped so that it can't hide the new text too soon: with 1.5 s,
    // presses at 0 s and 1 s keep the text up until 2.5 s instead of 1.5 s.
    routines.Stop(hideMissing_);
    hideMissing_ = routines.WaitThenDo(*this, missingTime, [this] {
        if (engine::Text* t = missingText.Get()) t->sceneObject().SetActive(false);
    });
}

void SkinButton::OnDestroy() {
    // The skin pointer may dangle once the store service is gone, so it is followed only while
    // that service is still there. The two services below are checked in the same way.
    if (skin_ && storeService_) skin_->OnUnlocked.Remove(unlockedToken_);
    if (auto* meta = metagameService_.Get()) meta->CurrencyChanged.Remove(currencyToken_);
    if (auto* custom = customizationService_.Get()) custom->ActiveSkinChanged.Remove(skinToken_);
}

}  // namespace corvant::tessel::ingame_scene::ui
