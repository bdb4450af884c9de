/*
 * Hands the audio component types to the given registry, then binds three of their methods by name
 * in a global method table, which is separate from that registry. The classes registered here
 * reach sounds and music by id through AudioService.
 */
#include "framework/services/audio/register_audio_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/audio/bgm/background_music_mixer.h"
#include "framework/services/audio/bgm/bgm_setter.h"
#include "framework/services/audio/bgm/internal/bgm_track_player.h"
#include "framework/services/audio/debugging/sfx_tester.h"
#include "framework/services/audio/sfx/sound_effect_player.h"
#include "framework/services/audio/sfx/utils/sound_effect_trigger.h"
#include "framework/services/audio/utils/button_click_sfx.h"

namespace corvant::plinth::services::audio {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    registry.Register<AudioService>();
    registry.Register<sfx::SoundEffectPlayer>();
    registry.Register<sfx::utils::SoundEffectTrigger>();
    registry.Register<utils::ButtonClickSfx>();
    registry.Register<OKButtonClickSfx>();
    registry.Register<debugging::SfxTester>();
    registry.Register<bgm::BackgroundMusicMixer>();
    registry.Register<bgm::internal::BGMTrackPlayer>();
    registry.Register<bgm::BgmSetter>();
    auto& methods = engine::ComponentMethods::Global();
    // Designer actions refer to a method by this string, so renaming the C++ method must leave the
    // string alone. PlayMySoundEffect and RequestMyMusic take no argument and use the component's
    // own sfxID or musicID; the variants taking an id are not bound here.
    methods.Register<sfx::utils::SoundEffectTrigger>(
        "PlayMySoundEffect", &sfx::utils::SoundEffectTrigger::PlayMySoundEffect);
    methods.Register<bgm::BgmSetter>("RequestMyMusic", &bgm::BgmSetter::RequestMyMusic);
    methods.Register<utils::ButtonClickSfx>("PlaySound", &utils::ButtonClickSfx::PlaySound);
}

}  // namespace corvant::plinth::services::audio
