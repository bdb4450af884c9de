// SfxTester: a developer tool that plays a sound id whenever a key goes down.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::plinth::services::audio::debugging {

class SfxTester : public engine::Component {
  public:
    engine::KeyCode key = engine::KeyCode::Space;
    std::string sfxID;

    void Describe(engine::Fields& f) override;
    void Update() override;

  private:
    engine::Ref<AudioService> audioService_;
    bool intialized_ = false;
};

}  // namespace corvant::plinth::services::audio::debugging
