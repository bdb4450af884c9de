// SkinButton: one skin of the store screen. It shows the skin's picture and price, and whether the
// skin is worn, owned, affordable or too dear (button picture, price colour and a scene event per
// state); pressing it buys the skin when it can be afforded and wears it when it is owned. It
// follows the balance, the skin's purchase and the worn skin for as long as it lives. A purchase
// fires `OnBought` (designers hang a celebration on it); pressing a skin too dear shows, for
// `missingTime` seconds, how many coins are missing in `missingText` ("{0}" in `missingFormat`).
#pragma once

#include <string>

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routines.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace corvant::plinth::services::audio {
class AudioService;
}
namespace corvant::tessel::metagame {
class TesselMetagameService;
}
namespace corvant::tessel::customization {
class CustomizationService;
}
namespace corvant::tessel::store {
class TesselStoreService;
}
namespace corvant::tessel::store::unlockables {
class UnlockableSkin;
class TesselUnlockable;
}  // namespace corvant::tessel::store::unlockables

namespace corvant::tessel::ingame_scene::ui {

class SkinButton : public engine::Component {
  public:
    // What the button shows, in the order Refresh decides it.
    enum class State { Equiped, Owned, Buyable, NotBuyable };

    engine::SpriteRef notBoughtSprite;
    engine::SpriteRef boughtSprite;
    engine::SpriteRef equipedSprite;
    engine::Color buyableColor = engine::Color::White();
    engine::Color notBuyableColor{1, 0.35f, 0.35f, 1};
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::UIImage> skinSprite;
    engine::Ref<engine::Button> button;
    engine::SceneEvent OnCantBuy;
    engine::SceneEvent OnCanBuy;
    engine::SceneEvent OnEnabled;
    engine::SceneEvent OnEquiped;
    engine::SceneEvent OnBought;
    engine::Ref<engine::Text> missingText;  // optional
    std::string missingFormat = "{0} MORE";
    float missingTime = 1.5f;

    void Describe(engine::Fields& f) override;
    void OnDestroy() override;

    // Shows `skin` and starts following it; runs before the button's object is switched on.
    void Prepare(store::unlockables::UnlockableSkin& skin);
    void Refresh();
    void OnClicked();

    store::unlockables::UnlockableSkin* skin() const { return skin_; }
    State state() const { return state_; }

  private:
    // The picture that shows the state: the button's target graphic, else the image beside it.
    engine::UIImage* ButtonImage() const;
    void Play(const char* soundId);
    void ShowMissing(int32_t coins);

    // Owned by the store service: touched only while that is alive.
    store::unlockables::UnlockableSkin* skin_ = nullptr;
    engine::Ref<store::TesselStoreService> storeService_;
    State state_ = State::NotBuyable;
    engine::Ref<metagame::TesselMetagameService> metagameService_;
    engine::Ref<plinth::services::audio::AudioService> audioService_;
    engine::Ref<customization::CustomizationService> customizationService_;
    engine::EventToken unlockedToken_, currencyToken_, skinToken_, clickToken_;
    engine::RoutineHandle hideMissing_;
};

}  // namespace corvant::tessel::ingame_scene::ui
