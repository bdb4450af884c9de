// HeadlessRun: what every headless command (tessel sim, tessel bot) sets up before its frames: the
// assets, the log sinks (lines kept for the report, warnings and errors on stderr), a fake
// local clock, preferences in memory or in a data folder, the headless platform, and a seeded
// engine with the project's settings applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/headless/headless_platform.h"

namespace tessel_app {

class HeadlessRun {
  public:
    // A missing assets folder is a UsageError naming --assets.
    HeadlessRun(const std::string& assetsDir, uint64_t seed, engine::DateTime start,
                const std::optional<std::string>& dataDir);

    engine::FakeClock& clock() { return static_cast<engine::FakeClock&>(platform.clock()); }

    // A match logs about five lines: the report keeps the first thousands of matches' lines.
    static constexpr std::size_t kKeptLogLines = 10'000;

    engine::AssetDatabase assets;
    engine::CapturingSink capture{kKeptLogLines};

  private:
    engine::StderrSink console_{engine::LogLevel::Warning};
    engine::InstalledSink installedConsole_{console_};

  public:
    platform::headless::HeadlessPlatform platform;
    engine::Engine engine;
};

}  // namespace tessel_app
