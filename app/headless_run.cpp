/*
 * Sets up an engine that runs without a display, on a fake clock starting at a given time and with
 * a seeded random source. The constructor builds the assets and platform, hands both to the
 * engine, and applies the project settings last.
 */
#include "app/headless_run.h"

#include <filesystem>
#include <memory>

#include "app/app_setup.h"
#include "app/cli.h"
#include "engine/render/render_system.h"

namespace tessel_app {
namespace {

// Called while `assets` is being initialised, so a missing folder throws before anything is built
// from it.
const std::string& CheckedFolder(const std::string& assetsDir) {
    if (!std::filesystem::is_directory(assetsDir))
        throw UsageError("--assets", "no folder '" + assetsDir + "'");
    return assetsDir;
}

std::unique_ptr<engine::PreferencesStore> StoreIn(const std::optional<std::string>& dataDir) {
    return dataDir ? OpenPreferences(*dataDir) : nullptr;
}

}  // namespace

HeadlessRun::HeadlessRun(const std::string& assetsDir, uint64_t seed, engine::DateTime start,
                         const std::optional<std::string>& dataDir)
    : assets(CheckedFolder(assetsDir)),
      platform(StoreIn(dataDir), std::make_unique<engine::FakeClock>(start), dataDir.value_or("")) {
    engine.random().Seed(seed);
    platform.recordingVibrator().recording = false;
    engine.SetPlatform(&platform);
    engine.SetAssets(&assets);
    // Nothing draws a headless run's frames.
    engine.GetSystem<engine::RenderSystem>().SetBuildsDrawList(false);
    ApplyProjectSettings(engine, assets);
}

}  // namespace tessel_app
