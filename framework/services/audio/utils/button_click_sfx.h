// ButtonClickSfx: plays a sound id whenever the button on the same object is clicked.
#pragma once

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::plinth::services::audio::utils {

class ButtonClickSfx : public engine::Component {
  public:
    std::string soundId = "button-click";

    void Describe(engine::Fields& f) override { f("soundId", soundId); }
    void Start() override;
    void PlaySound();

  protected:
    engine::Ref<AudioService> audioService_;
};

}  // namespace corvant::plinth::services::audio::utils

// OKButtonClickSfx: the click sound of an OK button, whose screen picks the id before the sound
// plays (its handler subscribed first); "ui-button-negative-click" until told otherwise.
class OKButtonClickSfx : public corvant::plinth::services::audio::utils::ButtonClickSfx {
  public:
    void Start() override;
    void setSoundId(std::string soundIdSwitch) { soundId = std::move(soundIdSwitch); }
};
