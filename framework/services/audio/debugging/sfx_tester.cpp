/*
 * Looks up the audio service on the first update, then sends it sfxID whenever the key goes down.
 */
#include "framework/services/audio/debugging/sfx_tester.h"

#include "engine/input/input_system.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::audio::debugging {

void SfxTester::Describe(engine::Fields& f) {
    // The key is visited as its name and converted back only when loading.
    if (f.Enter("key", false)) {
        std::string name(engine::KeyCodeName(key));
        f.Visit(name);
        if (f.loading()) {
            key = engine::KeyCodeFromName(name);
            // None doubles as the not-found result, so any name that maps to it is refused.
            if (key == engine::KeyCode::None) f.Fail("no key named \"" + name + "\"");
        }
        f.Leave();
    }
    f.Required("sfxID", sfxID);
}

void SfxTester::Update() {
    if (!intialized_) {
        audioService_ = ServiceManager::Get<AudioService>();
        intialized_ = true;
    }
    if (audioService_ && engine::Input::GetKeyDown(key)) audioService_->SoundEffectTriggered(sfxID);
}

}  // namespace corvant::plinth::services::audio::debugging
