// Every data asset type read from a designer file: the first byte picks the type, the rest is
// the file. Any file is an asset or an AssetError (or another engine::Error a type's checks
// raise), never a crash.
#include "engine/assets/asset_database.h"
#include "engine/assets/project_settings.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/music_recipe.h"
#include "engine/core/errors.h"
#include "engine/render/material.h"
#include "engine/ui/font_table.h"
#include "framework/services/ads/ads_settings.h"
#include "framework/services/audio/bgm/background_music_asset.h"
#include "framework/services/audio/bgm/bgm_db.h"
#include "framework/services/audio/sfx/sfx_db.h"
#include "framework/services/audio/sfx/sound_effect_asset.h"
#include "framework/services/events/event_configs.h"
#include "framework/services/layering/layering_configs_asset.h"
#include "framework/services/popups/popup_db.h"
#include "framework/services/service_manager_preset.h"
#include "framework/services/social/social_settings.h"
#include "framework/services/visual_effects/vfx_database.h"
#include "fuzz_support.h"
#include "game/ingame_scene/ingame_scene_configs.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/ingame_scene/rooms/room_image_preset.h"
#include "game/ingame_scene/rooms/room_skin.h"
#include "game/store/tessel_store_database.h"
#include "grids/grid_configs.h"
#include "grids/grid_movement_configs.h"

namespace {
namespace fw = corvant::plinth::services;
namespace rooms = corvant::tessel::ingame_scene::rooms;

// Through the loading customisation point, as reference fields load them (some types' files
// choose their own kind).
template <class T>
void Load(engine::AssetDatabase& assets, const std::string& path) {
    LoadAsset(assets, path, engine::AssetTag<T>{});
}

using Loader = void (*)(engine::AssetDatabase&, const std::string&);
constexpr Loader kLoaders[] = {
    Load<engine::ProjectSettings>,
    Load<engine::AudioClip>,
    Load<engine::AudioMixer>,
    Load<engine::MusicRecipe>,
    Load<engine::Material>,
    Load<engine::FontTable>,
    Load<fw::ads::AdsSettings>,
    Load<fw::audio::bgm::BackgroundMusicAsset>,
    Load<fw::audio::bgm::BgmDB>,
    Load<fw::audio::sfx::SfxDB>,
    Load<fw::audio::sfx::SoundEffectAsset>,
    Load<fw::events::EventConfigs>,
    Load<fw::layering::LayeringConfigsAsset>,
    Load<fw::popups::PopupDB>,
    Load<fw::ServiceManagerPreset>,
    Load<fw::social::SocialSettings>,
    Load<corvant::tessel::store::TesselStoreDatabase>,  // and the skins it refers to
    Load<fw::visual_effects::VfxDatabase>,
    Load<corvant::tessel::ingame_scene::IngameSceneConfigs>,
    Load<rooms::RoomDefinitionAsset>,
    Load<rooms::RoomImagePreset>,
    Load<rooms::RoomSkin>,
    Load<corvant::grids::GridConfigs>,
    Load<corvant::grids::GridMovementConfigs>,
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Loader load = kLoaders[data[0] % std::size(kLoaders)];
    const std::string path = fuzz::WriteInput("input.json", data + 1, size - 1);
    engine::AssetDatabase assets(fuzz::ScratchAssets());
    try {
        load(assets, path);
    } catch (const engine::Error&) {
    }
    return 0;
}
