// The interfaces a platform backend implements (headless, desktop, web). The engine and the game
// reach the device only through these; nothing outside platform/ includes SDL, GL, OpenAL or
// emscripten headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

// The platform's key-value store for small documents (the player's progress).
class PreferencesStore {
  public:
    virtual ~PreferencesStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The stored text, or nothing when the key is absent.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Starts making every change durable (a store may finish the write in the background);
    // false (with an error logged) when the store could not write.
    [[nodiscard]] virtual bool Flush() = 0;
    // Flushes and returns once every change is durable: true when it is, false (with an error
    // logged) when it could not be written. What it acknowledges survives a crash.
    [[nodiscard]] virtual bool Sync() { return Flush(); }
    // The stored copy that `key` was read from holds a value its reader cannot use (`why`): that
    // copy is set aside outside the store, with a warning, and the previous good copy takes its
    // place. True when one did; false when no readable copy is left and `key` is now absent.
    virtual bool RejectDamaged(const std::string& key, const std::string& why) = 0;
};

// The device's vibrator: durations and patterns in milliseconds, passed on unchanged.
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

// The system's share sheet; false when there is none.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual bool Share(const std::string& text, const std::string& url) = 0;
};

// Everything a backend offers besides the frame loop, input and audio (which live with their
// engine modules).
class Platform {
  public:
    virtual ~Platform() = default;
    virtual const char* Name() const = 0;
    virtual PreferencesStore& preferences() = 0;
    virtual Vibrator& vibrator() = 0;
    virtual ShareSheet& share() = 0;
    virtual LocalClock& clock() = 0;
    // The folder for the player's files (analytics log, developer assets); empty when none.
    virtual std::string DataFolder() const = 0;
    // Whether the player can be handed the replay of the match that ended last (the browser
    // downloads it); natively every match's replay is a file in the data folder already.
    virtual bool OffersReplays() const { return false; }
    // Hands that replay to the player; false when there is none.
    virtual bool SaveLastReplay() { return false; }
};

}  // namespace engine
