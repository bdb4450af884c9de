// WebDebugHook: a read-out of the running engine for browser tests and for a developer at the
// console, as window.tessel:
//   tessel.state()                  frames, frame rate, pause, scene, what the last frame drew,
//                                   canvas, input, log counts, storage, audio and what the game
//                                   adds (a JSON object)
//   tessel.preference(key)          the stored text of a preference, or null
//   tessel.setPreference(key, text) sets (or with null deletes) it and flushes; true when saved
//   tessel.vibrate(ms or pattern, repeat), tessel.cancelVibration(), tessel.share(text, url)
//                                   the platform's vibrator and share sheet, as the game uses them
//   tessel.setVibrationEnabled(on)  the game's vibration switch, as its settings flip it
// The touch counters say what reached the engine's input in its frames, not what the page saw.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/function.h"
#include "engine/math/vec.h"

namespace engine {
class Engine;
}

namespace platform::web {

class ConsoleSink;
class WebApp;
class WebPlatform;

class WebDebugHook {
  public:
    WebDebugHook(engine::Engine& engine, WebApp& app, WebPlatform& platform,
                 const ConsoleSink& log);
    ~WebDebugHook();
    WebDebugHook(const WebDebugHook&) = delete;
    WebDebugHook& operator=(const WebDebugHook&) = delete;

    // Counts the touches of the frame that just ran.
    void AfterFrame();
    std::string State() const;
    WebPlatform& platform() { return platform_; }
    // The game's own read-out (a JSON object), shown as "game" when set.
    engine::Function<std::string()> gameState;
    // The game's vibration switch, when the game has one.
    engine::Function<void(bool)> setVibrationEnabled;
    static WebDebugHook* Current() { return current_; }

  private:
    engine::Engine& engine_;
    WebApp& app_;
    WebPlatform& platform_;
    const ConsoleSink& log_;
    int64_t touchesBegan_ = 0, touchesEnded_ = 0, touchesCanceled_ = 0;
    int mostTouches_ = 0;
    engine::Vec2 lastBegan_, lastEnded_;
    static WebDebugHook* current_;
};

}  // namespace platform::web
