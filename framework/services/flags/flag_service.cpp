/*
 * Keeps each flag in an owning vector, in order of first mention, and in a map of raw pointers for
 * lookup by id. Raising, lowering and listener changes go through GetOrCreatFlagState, so the
 * first mention of an id creates its flag, while IsRaised and FindFlag only look. Immediate waits
 * are listeners parked in waits_ and fired by a flag change; non-instant waits are routines that
 * poll the flags and need no listener.
 */
#include "framework/services/flags/flag_service.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/math/color.h"
#include "framework/utils/extensions/general_extensions.h"
#include "framework/utils/extensions/routine_extensions.h"

namespace corvant::plinth::services::flags {

using internal::Flag;
using internal::FlagListener;
using utils::extensions::GeneralExtensions;
using utils::extensions::RoutineExtensions;

// The map goes first because its raw pointers refer to flags that the vector owns and frees.
void FlagService::OnSpawned() {
    flags_.clear();
    flagsInOrder_.clear();
}

// The vector holds pointers, so its growth never moves a Flag and both the raw pointers in the map
// and the returned reference stay valid as more flags are added.
Flag& FlagService::GetOrCreatFlagState(std::string_view flagId) {
    if (auto it = flags_.find(flagId); it != flags_.end()) return *it->second;
    auto flag = std::make_unique<Flag>(std::string(flagId));
    Flag* raw = flag.get();
    flagsInOrder_.push_back(std::move(flag));
    flags_.emplace(raw->id(), raw);
    return *raw;
}

const Flag* FlagService::FindFlag(std::string_view flagId) const {
    auto it = flags_.find(flagId);
    return it == flags_.end() ? nullptr : it->second;
}

void FlagService::SetFlagToRaisedBy(std::string_view flagId, const FlagOwner& key) {
    GetOrCreatFlagState(flagId).OnFlagHeldBy(key);
}

// Lowering an id that was never mentioned still creates its flag, which then counts in FlagCount
// and shows up in PrintStates.
void FlagService::SetFlagToLoweredBy(std::string_view flagId, const FlagOwner& key) {
    GetOrCreatFlagState(flagId).OnFlagNotHeldBy(key);
}

bool FlagService::IsRaised(std::string_view flagId) const {
    const Flag* flag = FindFlag(flagId);
    return flag && flag->IsRaised();
}

void FlagService::AddListener(std::string_view flagId, FlagListener& listener, bool invert) {
    GetOrCreatFlagState(flagId).AddListener(listener, invert);
}

void FlagService::RemoveListener(std::string_view flagId, FlagListener& listener) {
    GetOrCreatFlagState(flagId).RemoveListener(listener);
}

// The listener leaves waits_ before it is disposed, so a nested call for the same listener finds
// nothing and returns false. It is freed when this function returns.
bool FlagService::DropWait(FlagListener* listener) {
    auto it =
        std::find_if(waits_.begin(), waits_.end(), [&](auto& w) { return w.get() == listener; });
    if (it == waits_.end()) return false;
    std::unique_ptr<FlagListener> doomed = std::move(*it);
    waits_.erase(it);
    doomed->Dispose();
    return true;
}

void FlagService::WaitImmediate(std::vector<std::string> flagIds, Callback callback,
                                bool untilRaised) {
    // Built without callbacks, because the callback needs the listener's own address to find it in
    // waits_ later.
    auto owned = std::make_unique<FlagListener>(*this, nullptr, nullptr, std::move(flagIds),
                                                std::vector<std::string>{}, false, false);
    FlagListener* listener = owned.get();
    waits_.push_back(std::move(owned));
    // Fires once: a second transition inside the same notification finds the wait gone.
    Callback fire = [this, listener, cb = std::move(callback)] {
        // The wait is removed and its listener freed before cb runs, so cb may begin new waits,
        // even on the same flags.
        if (DropWait(listener) && cb) cb();
    };
    (untilRaised ? listener->core_->loweredCallback : listener->core_->risenCallback) =
        std::move(fire);
    // Comes last because the condition may already hold and fire at once: by then the listener
    // must be in waits_ and its callback in place, or DropWait would find nothing and the call
    // would be lost.
    listener->Start(true);
}

void FlagService::WaitUntilIsRaised(std::vector<std::string> flagIds, Callback callback) {
    WaitImmediate(std::move(flagIds), std::move(callback), true);
}

void FlagService::WaitUntilIsLowered(std::vector<std::string> flagIds, Callback callback) {
    WaitImmediate(std::move(flagIds), std::move(callback), false);
}

engine::RoutineHandle FlagService::WaitUntilIsRaisedNonInstantRoutine(
    std::vector<std::string> flagIds, Callback callback, bool invert) {
    // A listener over normal ids only counts the ids whose flag is raised, so its condition is
    // "any of them is raised"; the routine reads the flags directly and leaves nothing behind
    // when it is stopped early. The ids become known flags, as a listener's would.
    for (const std::string& id : flagIds) GetOrCreatFlagState(id);
    auto check = [this, ids = std::move(flagIds), invert] {
        bool any = std::any_of(ids.begin(), ids.end(),
                               [&](const std::string& id) { return IsRaised(id); });
        // With ids a and b and only b raised, any is true: the raised wait (invert false) ends,
        // the lowered wait (invert true) goes on. For an empty list any is false, so the lowered
        // wait ends at its first check and the raised one never ends by itself.
        return any != invert;
    };
    return RoutineExtensions::WaitUntilThenDo(*this, std::move(check), std::move(callback), true);
}

engine::RoutineHandle FlagService::WaitUntilIsRaisedNonInstant(std::vector<std::string> flagIds,
                                                               Callback callback) {
    return WaitUntilIsRaisedNonInstantRoutine(std::move(flagIds), std::move(callback), false);
}

engine::RoutineHandle FlagService::WaitUntilIsLoweredNonInstant(std::vector<std::string> flagIds,
                                                                Callback callback) {
    return WaitUntilIsRaisedNonInstantRoutine(std::move(flagIds), std::move(callback), true);
}

// Collects one coloured line per flag, red for raised and grey for lowered, and logs them as a
// single message.
void FlagService::PrintStates() const {
    std::string text;
    for (const auto& flag : flagsInOrder_) {
        const bool raised = flag->IsRaised();
        text += GeneralExtensions::ColoredSingleLine(
            engine::Format("Flag ({0}): {1}", flag->id(), raised),
            raised ? engine::Color::Red() : engine::Color::Grey());
        text += "\n";
    }
    engine::Log::Info(text);
}

}  // namespace corvant::plinth::services::flags
