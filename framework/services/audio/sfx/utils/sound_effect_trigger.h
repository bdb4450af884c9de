// SoundEffectTrigger: plays a sound id when its object starts (after a delay, once or repeatedly)
// or when a designer's action calls PlayMySoundEffect / PlaySoundEffect. Each play goes through
// the effect's limits and may be refused.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::plinth::services::audio::sfx::utils {

class SoundEffectTrigger : public engine::Component {
  public:
    std::string sfxID;
    bool fireOnStart = false;
    float delay = 0.f;
    bool repeat = false;
    bool repeatForever = false;
    float repeatEvery = 1.f;
    int32_t maxRepeats = 4;

    void Describe(engine::Fields& f) override;
    void Start() override;

    void PlayMySoundEffect() { PlaySoundEffect(sfxID); }
    void PlaySoundEffect(const std::string& id);

  private:
    void StartTrigger();
    void RepeatStep();

    engine::Ref<AudioService> audioService_;
    int32_t count_ = 0;
};

}  // namespace corvant::plinth::services::audio::sfx::utils
