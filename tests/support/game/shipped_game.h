// ShippedGame: the shipped game headless, set up as the tessel program sets it up — the source
// tree's assets, the game's components, the project settings — for tests and benchmarks that
// play the real in-game scene. Configure the platform or the engine (a seed, the built-in
// player) first, then Load() builds the in-game scene.
#pragma once

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "platform/headless/headless_platform.h"

namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}

namespace test_support {

struct ShippedGame {
    // `clock` is the platform's local clock (a fixed one when null).
    explicit ShippedGame(std::unique_ptr<engine::LocalClock> clock = nullptr);

    // Builds the in-game scene (build index 0) at once.
    void Load();
    // The running match scene, null while the game has none.
    corvant::tessel::ingame_scene::TesselIngameScene* Scene() const;
    // Rooms built so far in the running match.
    int RoomsBuilt() const;

    engine::AssetDatabase assets;
    platform::headless::HeadlessPlatform platform;
    engine::Engine engine;
};

}  // namespace test_support
