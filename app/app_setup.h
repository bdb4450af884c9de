// What every tessel command does before running the engine: find the assets, register the
// component types, apply the project settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class AssetDatabase;
class PreferencesStore;
}  // namespace engine

namespace tessel_app {

// $TESSEL_ASSETS, else an "assets" folder beside the program, else the source tree's.
std::string DefaultAssetsFolder();
// Registers the engine's, framework's, grids', game's and demo components (once per process).
void RegisterAllComponents();
// The player's preferences store in `dir` (created with user-only permissions when missing).
std::unique_ptr<engine::PreferencesStore> OpenPreferences(const std::string& dir);
// The build index of `scene` (added to the build when it is not part of it), or 0 without one.
int SelectScene(engine::Engine& engine, const std::optional<std::string>& scene);
// The demo switch --rewarded-video: the shipped ad settings offer the rewarded video, so the
// result screen shows its ad button once the placement is ready.
void OfferRewardedVideo(engine::AssetDatabase& assets);
bool RewardedVideoOffered(engine::AssetDatabase& assets);
// Loads project.json into the engine (layers, build scenes).
void ApplyProjectSettings(engine::Engine& engine, engine::AssetDatabase& assets);

}  // namespace tessel_app
