/*
 * Connects a FlagListener to the OnRaised and OnLowered hooks of a subclass. Start applies the
 * current state directly; later switches pass through DoRaise or DoLower, which run the hook at
 * once or schedule it. Both share currentRoutine_, so at most one reaction is pending and the
 * newest switch wins.
 */
#include "framework/services/flags/internal/flag_listener_behaviour.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/utils/extensions/routine_extensions.h"

namespace corvant::plinth::services::flags::internal {

using utils::extensions::RoutineExtensions;

void FlagListenerBehaviour::Describe(engine::Fields& f) {
    f("flagIds", flagIds);
    f("invertedFlagIds", invertedFlagIds);
    f("raiseDelay", raiseDelay);
    f("lowerDelay", lowerDelay);
}

void FlagListenerBehaviour::Start() {
    // Init comes first, so a subclass is set up before either hook can run.
    Init();
    initialized_ = true;
    // autoFire is off because the first state would otherwise go through DoRaise or DoLower and
    // wait out their delay.
    flagListener_ = std::make_unique<FlagListener>([this] { DoRaise(); }, [this] { DoLower(); },
                                                   flagIds, invertedFlagIds, true, false);
    // The state at start applies at once, whatever the delays.
    if (flagListener_->IsRaised())
        OnRaised();
    else
        OnLowered();
}

void FlagListenerBehaviour::OnDestroy() {
    // The pending reaction and the listener go before Cleanup, so neither can call a hook on state
    // that Cleanup has released.
    CancelRoutine();
    flagListener_.reset();  // disposes
    if (initialized_) Cleanup();
}

void FlagListenerBehaviour::LogStatus() const {
    if (flagListener_)
        flagListener_->LogStatus();
    else
        engine::Log::Info("{0} on '{1}' has not started listening yet", TypeName(),
                          sceneObject().name());
}

void FlagListenerBehaviour::DoRaise() {
    // If the flags fall back during the raise delay, OnRaised never runs but OnLowered still does,
    // so a subclass may get OnLowered twice in a row.
    CancelRoutine();
    if (raiseDelay <= 0) {
        OnRaised();
        return;
    }
    currentRoutine_ = RoutineExtensions::WaitThenDo(*this, raiseDelay, [this] {
        // Cleared before the hook, so that a switch caused inside it does not try to stop the
        // routine that is running.
        currentRoutine_ = {};
        OnRaised();
    });
}

void FlagListenerBehaviour::DoLower() {
    CancelRoutine();
    if (lowerDelay <= 0) {
        OnLowered();
        return;
    }
    currentRoutine_ = RoutineExtensions::WaitThenDo(*this, lowerDelay, [this] {
        currentRoutine_ = {};
        OnLowered();
    });
}

void FlagListenerBehaviour::CancelRoutine() {
    if (currentRoutine_) RoutineExtensions::Stop(*this, currentRoutine_);
    currentRoutine_ = {};
}

}  // namespace corvant::plinth::services::flags::internal
