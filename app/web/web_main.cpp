// The browser game's entry point: the engine over the web platform (localStorage, WebGL 1,
// OpenAL on WebAudio, html5 input), the assets packed at /assets, the build's first scene, and
// the browser's animation frames driving it. A start-up failure is shown on the page and in the
// console as "tessel: <what>: <why>".
#include <chrono>
#include <exception>
#include <memory>
#include <string>

#include "app/app_setup.h"
#include "app/web/web_game_state.h"
#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/utils/handhelds/vibration.h"
#include "platform/openal/openal_audio_device.h"
#include "platform/web/console_sink.h"
#include "platform/web/web_app.h"
#include "platform/web/web_debug_hook.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

namespace {

// Everything the running game needs; it lives for as long as the page.
struct WebGame {
    platform::web::ConsoleSink console;
    engine::AssetDatabase assets{"/assets"};
    platform::web::WebPlatform platform;
    engine::Engine engine;
    std::unique_ptr<platform::web::WebApp> app;
    std::unique_ptr<platform::web::WebDebugHook> debug;
};

void Start(WebGame& game) {
    tessel_app::RegisterAllComponents();
    engine::Engine& eng = game.engine;
    eng.random().Seed(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    eng.SetPlatform(&game.platform);
    eng.SetAssets(&game.assets);
    tessel_app::ApplyProjectSettings(eng, game.assets);
    if (eng.buildScenes().empty()) throw engine::Error("project.json lists no scenes");
    game.app = std::make_unique<platform::web::WebApp>(eng);
    platform::openal::InstallOpenAlAudio(eng);
    eng.LoadSceneNow(0);
    game.debug =
        std::make_unique<platform::web::WebDebugHook>(eng, *game.app, game.platform, game.console);
    game.debug->gameState = [&eng] { return tessel_app::WebGameState(eng); };
    game.debug->setVibrationEnabled = [](bool on) {
        corvant::plinth::utils::handhelds::Vibration::SetEnabled(on);
    };
    game.app->afterFrame = [&game] { game.debug->AfterFrame(); };
    game.app->Start();
}

}  // namespace

int main() {
    auto* game = new WebGame();  // never freed: the page's life is the game's
    try {
        Start(*game);
        platform::web::MarkStarted();
        return 0;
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
