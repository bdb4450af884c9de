/*
 * Sends a music id to the audio service: the component's own id at start or on request, or one the
 * caller passes.
 */
#include "framework/services/audio/bgm/bgm_setter.h"

#include "engine/core/errors.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::audio::bgm {

void BgmSetter::Describe(engine::Fields& f) {
    f.Required("musicID", musicID);
    f("fireOnStart", fireOnStart);
}

void BgmSetter::Start() {
    audioService_ = ServiceManager::Get<AudioService>();
    if (fireOnStart) RequestMyMusic();
}

void BgmSetter::RequestMusic(const std::string& id) {
    // RequestMusic may run before Start, so it repeats the lookup while no service is held.
    if (!audioService_) audioService_ = ServiceManager::Get<AudioService>();
    if (!audioService_)
        throw engine::InvalidOperationError("BgmSetter: the audio service is not running");
    audioService_->BackgroundMusicRequested(id);
}

}  // namespace corvant::plinth::services::audio::bgm
