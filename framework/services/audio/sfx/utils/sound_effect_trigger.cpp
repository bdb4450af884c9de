/*
 * Turns a component's settings into play requests to the audio service: at once, after a delay, or
 * in a chain where each step books the next one. Start begins the chain; direct calls to play skip
 * the delay and the repeat settings.
 */
#include "framework/services/audio/sfx/utils/sound_effect_trigger.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::audio::sfx::utils {

void SoundEffectTrigger::Describe(engine::Fields& f) {
    f("sfxID", sfxID);
    f("fireOnStart", fireOnStart);
    // The finite test is needed because infinity would pass v >= 0.
    auto seconds = [](float v) { return std::isfinite(v) && v >= 0; };
    engine::CheckedField(f, "delay", delay, seconds, "seconds, 0 or more");
    f("repeat", repeat);
    f("repeatForever", repeatForever);
    engine::CheckedField(f, "repeatEvery", repeatEvery, seconds, "seconds, 0 or more");
    f("maxRepeats", maxRepeats);
}

void SoundEffectTrigger::Start() {
    audioService_ = ServiceManager::Get<AudioService>();
    if (!fireOnStart) return;
    if (delay == 0.f)
        StartTrigger();
    else
        sceneObject().engine().routines().WaitThenDo(*this, delay, [this] { StartTrigger(); });
}

void SoundEffectTrigger::StartTrigger() {
    if (!repeat) {
        PlayMySoundEffect();
        return;
    }
    // Counting starts from zero here, so a new chain gets its full number of plays.
    count_ = 0;
    RepeatStep();
}

void SoundEffectTrigger::RepeatStep() {
    // maxRepeats counts the first play too: 4 means four plays, and the fifth step returns without
    // booking another. Zero or less plays nothing unless repeatForever is set.
    if (!repeatForever && count_ >= maxRepeats) return;
    ++count_;
    PlayMySoundEffect();
    // A wait started inside the routine step runs from the next frame on, so even a zero
    // interval plays at most once a frame.
    sceneObject().engine().routines().WaitThenDo(*this, repeatEvery, [this] { RepeatStep(); });
}

void SoundEffectTrigger::PlaySoundEffect(const std::string& id) {
    // Looked up again because the service may not have been running at Start, or this may be
    // called before Start.
    if (!audioService_) audioService_ = ServiceManager::Get<AudioService>();
    if (!audioService_)
        throw engine::InvalidOperationError("SoundEffectTrigger: the audio service is not running");
    audioService_->SoundEffectTriggered(id);
}

}  // namespace corvant::plinth::services::audio::sfx::utils
