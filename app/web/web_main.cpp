// The browser game's entry point: the engine over the web platform (localStorage, WebGL 1,
// OpenAL on WebAudio, html5 input), the assets packed at /assets, the build's first scene, and
// the browser's animation frames driving it. A start-up failure is shown on the page and in the
// console as "tessel: <what>: <why>". Every match is recorded and kept in the browser's storage;
// when the page was given a replay (?replay=URL or a dropped file) it plays that instead.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_setup.h"
#include "app/replay_run.h"
#include "app/replay_session.h"
#include "app/replay_viewer.h"
#include "app/web/web_game_state.h"
#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/state_hash.h"
#include "engine/input/input_system.h"
#include "engine/replay/replay.h"
#include "framework/utils/handhelds/vibration.h"
#include "platform/openal/openal_audio_device.h"
#include "platform/web/console_sink.h"
#include "platform/web/web_app.h"
#include "platform/web/web_debug_hook.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_replays.h"

namespace {

// Everything the running game needs; it lives for as long as the page.
struct WebGame {
    platform::web::ConsoleSink console;
    engine::AssetDatabase assets{"/assets"};
    platform::web::WebPlatform platform;
    engine::Engine engine;
    std::unique_ptr<platform::web::WebApp> app;
    std::unique_ptr<platform::web::WebDebugHook> debug;
    std::unique_ptr<tessel_app::ReplaySession> recording;
    std::unique_ptr<tessel_app::ReplayRun> replay;
    std::unique_ptr<tessel_app::ReplayViewer> viewer;
};

// As replays write hashes: 64 bits do not fit a JavaScript number.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Shows the replay `text` on the page, checking it at every checkpoint as it goes; its state is
// published as window.tesselReplay after every frame.
void StartReplay(WebGame& game, const std::string& text) {
    game.replay = std::make_unique<tessel_app::ReplayRun>(engine::Replay::Parse(text), "/assets");
    tessel_app::ReplayRun& run = *game.replay;
    if (const std::string note = run.Provenance(); !note.empty()) engine::Log::Warning("tessel: replay: {0}", note);
    platform::web::WebOptions options;
    options.fixedScreen = run.replay().screen;
    game.app = std::make_unique<platform::web::WebApp>(run.engine(), options);
    run.engine().GetSystem<engine::InputSystem>().SetTouchSupported(run.replay().touch);
    game.viewer = std::make_unique<tessel_app::ReplayViewer>(run);
    game.app->input().onKey = [&game](engine::KeyCode key, bool down) { game.viewer->OnKey(key, down); };
    game.app->runFrames = [&game](float) { game.viewer->RunFrames(); };
    game.app->afterFrame = [&game] {
        tessel_app::ReplayRun& r = *game.replay;
        nlohmann::json status = {{"frame", r.engine().time().frameCount},
                                 {"frames", r.replay().frames},
                                 {"finished", r.finished()},
                                 {"checked", r.checked()},
                                 {"stateHash", Hex(engine::StateHash::Of(r.engine()))},
                                 {"mismatch", game.viewer->mismatch() ? r.Describe(*game.viewer->mismatch()) : ""}};
        platform::web::PublishReplayStatus(status.dump());
    };
    game.app->Start();
}

void Start(WebGame& game) {
    tessel_app::RegisterAllComponents();
    if (const std::string pending = platform::web::TakePendingReplay(); !pending.empty()) {
        StartReplay(game, pending);
        return;
    }
    engine::Engine& eng = game.engine;
    const auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    eng.random().Seed(seed);
    eng.SetPlatform(&game.platform);
    eng.SetAssets(&game.assets);
    tessel_app::ApplyProjectSettings(eng, game.assets);
    if (eng.buildScenes().empty()) throw engine::Error("project.json lists no scenes");
    game.app = std::make_unique<platform::web::WebApp>(eng);
    // No clip cache: the page's storage is for saves (and too small for samples), so each clip is
    // synthesized when it first plays, never before the first frame.
    platform::openal::InstallOpenAlAudio(eng);
    game.recording = std::make_unique<tessel_app::ReplaySession>(eng, seed, 0.f, "/assets", nullptr);
    game.recording->onMatchReplay = [](const engine::Replay& r) {
        platform::web::KeepReplay(r.Json(), r.SummaryValue("score"));
    };
    eng.LoadSceneNow(0);
    game.debug =
        std::make_unique<platform::web::WebDebugHook>(eng, *game.app, game.platform, game.console);
    game.debug->gameState = [&eng] { return tessel_app::WebGameState(eng); };
    game.debug->setVibrationEnabled = [](bool on) {
        corvant::plinth::utils::handhelds::Vibration::SetEnabled(on);
    };
    game.app->afterFrame = [&game] {
        game.recording->AfterFrame();
        game.debug->AfterFrame();
    };
    game.app->Start();
}

}  // namespace

int main() {
    auto* game = new WebGame();  // never freed: the page's life is the game's
    try {
        Start(*game);
        platform::web::MarkStarted();
        return 0;
    } catch (const engine::ReplayError& e) {
        const std::string text = std::string("tessel: replay: ") + e.what();
        engine::Log::Error(text);
        platform::web::ShowStatus(text);
    } catch (const engine::AssetError& e) {
        const std::string where = e.pointer().empty() ? "" : "at " + e.pointer() + ": ";
        const std::string text = "tessel: " + e.file() + ": " + where + e.detail();
        engine::Log::Error(text);
        platform::web::ShowStatus(text);
    } catch (const std::exception& e) {
        const std::string text = std::string("tessel: error: ") + e.what();
        engine::Log::Error(text);
        platform::web::ShowStatus(text);
    }
    return 1;
}
