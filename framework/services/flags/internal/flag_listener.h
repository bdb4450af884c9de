// FlagListener: watches several flags, some inverted, and calls back when its combined condition
// switches. It is raised while any normal flag is raised or any inverted flag is lowered; it
// counts the conditions that hold and fires on the count's transitions between 0 and 1.
//
// The flags hold the listener's shared core, not the listener itself, so a listener destroyed or
// disposed inside a notification never leaves a dangling entry in a list being walked. A
// destroyed listener hears nothing more; a disposed one still hears the rest of a notification
// that is under way, as deferred removal implies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::flags {
class FlagService;
}

namespace corvant::plinth::services::flags::internal {

class Flag;

struct FlagListenerCore : std::enable_shared_from_this<FlagListenerCore> {
    engine::Function<void()> risenCallback;
    engine::Function<void()> loweredCallback;
    int32_t raisedFlags = 0;
    bool destroyed = false;

    // One watched condition started to hold (a normal flag rose, an inverted one fell).
    void OnRaised(Flag& flagState);
    // One watched condition stopped holding.
    void OnLowered(Flag& flagState);
    void DoRaise();
    void DoLower();
};

class FlagListener {
  public:
    using Callback = engine::Function<void()>;

    // Takes the flag service from the registry; it must exist already.
    FlagListener(Callback raisedCallback, Callback loweredCallback,
                 std::vector<std::string> flagIds, std::vector<std::string> invertedFlagIds,
                 bool autoStart = true, bool autoFire = false);
    FlagListener(FlagService& service, Callback raisedCallback, Callback loweredCallback,
                 std::vector<std::string> flagIds, std::vector<std::string> invertedFlagIds,
                 bool autoStart = true, bool autoFire = false);
    // Disposes, and no callback of this listener runs afterwards.
    ~FlagListener();
    FlagListener(const FlagListener&) = delete;
    FlagListener& operator=(const FlagListener&) = delete;

    // Registers with every watched flag and counts the conditions that hold now; with
    // `autoFire`, calls back the risen or lowered callback for the current state. Once only.
    void Start(bool autoFire);
    // Unregisters from every watched flag; the count and callbacks stay as they are.
    void Dispose();

    bool IsRaised() const { return core_->raisedFlags > 0; }
    int32_t raisedFlags() const { return core_->raisedFlags; }
    const std::vector<std::string>& flagIDs() const { return flagIDs_; }
    const std::vector<std::string>& flagIDsInverted() const { return flagIDsInverted_; }
    FlagService* flagService() const { return flagService_.Get(); }

    // Logs each watched flag's state (developer diagnostic).
    void LogStatus() const;

  private:
    friend class Flag;
    friend class flags::FlagService;  // sets the callbacks of the waits it owns
    std::shared_ptr<FlagListenerCore> core_;
    std::vector<std::string> flagIDs_;
    std::vector<std::string> flagIDsInverted_;
    engine::Ref<FlagService> flagService_;
    bool started_ = false;
    bool disposed_ = false;
};

}  // namespace corvant::plinth::services::flags::internal
