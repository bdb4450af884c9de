// BgmSetter: asks the audio service for a piece of music, when it starts (fireOnStart) or when a
// designer's action calls it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::plinth::services::audio::bgm {

class BgmSetter : public engine::Component {
  public:
    std::string musicID;
    bool fireOnStart = true;

    void Describe(engine::Fields& f) override;
    void Start() override;

    void RequestMyMusic() { RequestMusic(musicID); }
    void RequestMusic(const std::string& id);

  private:
    engine::Ref<AudioService> audioService_;
};

}  // namespace corvant::plinth::services::audio::bgm
