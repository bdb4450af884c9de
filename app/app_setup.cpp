/*
 * Gathers what a run needs before it starts: an assets folder, registered components, project
 * settings, a starting scene and, when asked, a preferences store. ApplyProjectSettings has to run
 * before SelectScene, which searches the build scenes that project.json supplies. Unusable choices
 * end in a UsageError that names the option or file concerned.
 */
#include "app/app_setup.h"

#include <cstdlib>
#include <filesystem>

#include "app/cli.h"
#include "app/demo/demo_components.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/platform.h"
#include "framework/services/ads/ads_settings.h"
#include "game/register_components.h"
#if TESSEL_HAS_DESKTOP
#include "platform/desktop/file_preferences_store.h"
#endif

namespace tessel_app {

std::string DefaultAssetsFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TESSEL_ASSETS"); env && *env) return env;
    std::error_code ec;
    // With the error code overload a system without /proc does not throw here; the lookup falls
    // through to the source tree's folder.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        // Only a folder holding project.json counts, so an unrelated assets folder is passed over.
        if (std::filesystem::is_regular_file(beside / "project.json", ec)) return beside.string();
    }
    return TESSEL_SOURCE_ASSETS;
}

void RegisterAllComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    corvant::tessel::RegisterGameComponents(registry);
    RegisterDemoComponents();
}

std::unique_ptr<engine::PreferencesStore> OpenPreferences(const std::string& dir) {
#if TESSEL_HAS_DESKTOP
    if (dir.empty()) throw UsageError("--data-dir", "needs a folder");
    return std::make_unique<platform::desktop::FilePreferencesStore>(dir);
#else
    (void)dir;
    throw UsageError("--data-dir", "this build has no file preferences store");
#endif
}

int SelectScene(engine::Engine& engine, const std::optional<std::string>& scene) {
    std::vector<std::string> scenes = engine.buildScenes();
    if (!scene) {
        if (scenes.empty()) throw UsageError("project.json", "lists no scenes");
        return 0;
    }
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == *scene) return static_cast<int>(i);
    // An unlisted scene goes last, which keeps the existing indices: asking for C with A and B
    // listed stores A, B, C and returns 2.
    scenes.push_back(*scene);
    engine.SetBuildScenes(scenes);
    return static_cast<int>(scenes.size() - 1);
}

void OfferRewardedVideo(engine::AssetDatabase& assets) {
    // Changes the loaded object and not the file, so RewardedVideoOffered sees the switch as long
    // as Load hands it the same object.
    assets.Load<corvant::plinth::services::ads::AdsSettings>("ads/ads_settings.json")
        ->offerRewardedVideo = true;
}

bool RewardedVideoOffered(engine::AssetDatabase& assets) {
    return assets.Load<corvant::plinth::services::ads::AdsSettings>("ads/ads_settings.json")
        ->offerRewardedVideo;
}

void ApplyProjectSettings(engine::Engine& engine, engine::AssetDatabase& assets) {
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
}

}  // namespace tessel_app
