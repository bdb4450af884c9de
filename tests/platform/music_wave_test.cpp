// The shipped game's music through the real OpenAL device and OpenAL Soft's wave-file output:
// "main" plays from the main menu on, and its danger layer is clearly louder with the chasing
// hazard two rows behind the character than twenty; with the player's music setting at 0 the menu
// is silent. The device writes in real time, so each run takes a few seconds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"
#include "platform/openal/openal_audio_device.h"
#include "support/temp_dir.h"
#include "support/wave_file.h"

namespace {

namespace ts = corvant::tessel;
using Clock = std::chrono::steady_clock;

// Runs in a child process, so that the OpenAL settings in the environment are the first the
// library reads. Writes the start and end of each measured stretch, in seconds after the device
// opened, to `times`; with `musicOff` the stored settings turn the music down to 0 and only the
// menu is played. Exit codes: 0 played, 2 no device, 3 failure.
int PlayTheGame(const std::filesystem::path& dir, bool musicOff) {
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    ts::RegisterGameComponents(engine::ComponentRegistry::Global());
    platform::headless::HeadlessPlatform platform;
    if (musicOff) platform.preferences().SetString("tessel-settings", R"({"musicVolume": 0})");
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
    engine.SetPlatform(&platform);
    engine.SetAssets(&assets);
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
    if (!platform::openal::InstallOpenAlAudio(engine)) return 2;
    const Clock::time_point opened = Clock::now();
    auto now = [&] { return std::chrono::duration<double>(Clock::now() - opened).count(); };
    auto run = [&](double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            engine.Frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };
    std::ofstream times(dir / "times.txt");
    engine.LoadSceneNow(0);
    run(0.6);  // the first fade-in
    times << now() << ' ';
    run(1.2);  // the main menu
    times << now() << '\n';
    if (musicOff) return 0;

    auto* game = corvant::plinth::services::ServiceManager::Get<ts::TesselGameService>();
    ts::ingame_scene::TesselIngameScene* scene = game ? game->ActiveScene() : nullptr;
    if (!scene || !scene->hazard || !scene->player()) return 3;
    const engine::Vec2Int at = scene->player()->Body()->Mover().SnappedGridPos();
    for (int rows : {20, 2}) {
        scene->hazard->MoveToInstant({at.x, at.y - rows});
        run(0.2);
        times << now() << ' ';
        run(1.2);
        times << now() << '\n';
    }
    return 0;
}

// Plays the game in a child process writing the wave file `wav`; the child's exit code, or -1
// when it did not end normally.
int Record(const test_support::TempDir& dir, const std::filesystem::path& wav, bool musicOff) {
    dir.Write("alsoft.conf",
              "[general]\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=" +
                  wav.string() + "\n");
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(PlayTheGame(dir.path(), musicOff));
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(MusicWaveTest, MainPlaysOnTheMenuAndTheDangerLayerSwellsAsTheHazardNears) {
    test_support::TempDir dir;
    const auto wav = dir.path() / "out.wav";
    const int played = Record(dir, wav, false);
    if (played == 2) GTEST_SKIP() << "OpenAL Soft's wave output is not available here";
    ASSERT_EQ(played, 0);

    double menu[2], far[2], near[2];
    std::ifstream times(dir.path() / "times.txt");
    ASSERT_TRUE(times >> menu[0] >> menu[1] >> far[0] >> far[1] >> near[0] >> near[1]);
    test_support::Wave w;
    ASSERT_TRUE(test_support::ReadWave(wav, w));
    const double onMenu = test_support::Rms(w, menu[0], menu[1]);
    const double hazardFar = test_support::Rms(w, far[0], far[1]);
    const double hazardNear = test_support::Rms(w, near[0], near[1]);
    std::printf("music RMS: menu %.4f, hazard 20 rows away %.4f, 2 rows away %.4f\n", onMenu,
                hazardFar, hazardNear);
    EXPECT_GT(onMenu, 0.02);  // clearly audible, not the silence of a game without music
    EXPECT_GT(hazardFar, 0.02);
    EXPECT_GT(hazardNear, 1.2 * hazardFar);
}

TEST(MusicWaveTest, MusicSetToZeroLeavesTheMenuSilent) {
    test_support::TempDir dir;
    const auto wav = dir.path() / "out.wav";
    const int played = Record(dir, wav, true);
    if (played == 2) GTEST_SKIP() << "OpenAL Soft's wave output is not available here";
    ASSERT_EQ(played, 0);
    double menu[2];
    std::ifstream times(dir.path() / "times.txt");
    ASSERT_TRUE(times >> menu[0] >> menu[1]);
    test_support::Wave w;
    ASSERT_TRUE(test_support::ReadWave(wav, w));
    EXPECT_LT(test_support::Rms(w, menu[0], menu[1]), 0.001);
}

}  // namespace
