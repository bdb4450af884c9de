// FlagService: the switchboard of named on/off flags. Any object raises or lowers a flag on its
// own behalf; a flag is raised while at least one owner holds it. Listeners (FlagListener) are
// told synchronously, inside the raise or lower, when their combined condition switches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/routines.h"
#include "framework/services/flags/internal/flag.h"
#include "framework/services/flags/internal/flag_listener.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::flags {

class FlagService : public Service {
  public:
    using Callback = engine::Function<void()>;

    void SetFlagToRaisedBy(std::string_view flagId, const FlagOwner& key);
    void SetFlagToLoweredBy(std::string_view flagId, const FlagOwner& key);
    // False for an id never mentioned; asking creates nothing.
    bool IsRaised(std::string_view flagId) const;

    // Used by FlagListener; other code uses listeners.
    void AddListener(std::string_view flagId, internal::FlagListener& listener, bool invert);
    void RemoveListener(std::string_view flagId, internal::FlagListener& listener);

    // One-shot waits that may call back at once. The two immediate names read the wrong way round
    // on purpose (the names are fixed): WaitUntilIsRaised calls back when none of the
    // flags is raised: at once, or inside the lower that leaves none raised. WaitUntilIsLowered
    // calls back when one of them is raised: at once, or inside the raise that first makes one so.
    void WaitUntilIsRaised(std::vector<std::string> flagIds, Callback callback);
    void WaitUntilIsLowered(std::vector<std::string> flagIds, Callback callback);
    // Deferred waits, checked once per frame from the next frame on, so they never call back in
    // the frame of the call: the raised wait calls back once one of the flags is raised, the
    // lowered wait once none is. Hosted by the service's object.
    engine::RoutineHandle WaitUntilIsRaisedNonInstant(std::vector<std::string> flagIds,
                                                      Callback callback);
    engine::RoutineHandle WaitUntilIsLoweredNonInstant(std::vector<std::string> flagIds,
                                                       Callback callback);

    // Logs every flag, in the order the ids were first mentioned.
    void PrintStates() const;

    // For inspection and tests: a flag by id (null when never mentioned), and how many exist.
    const internal::Flag* FindFlag(std::string_view flagId) const;
    std::size_t FlagCount() const { return flagsInOrder_.size(); }
    const internal::Flag& FlagAt(std::size_t i) const { return *flagsInOrder_[i]; }

  protected:
    void OnSpawned() override;

  private:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    // The flag of `flagId`, made on first mention ("Creat" is the name's fixed spelling).
    internal::Flag& GetOrCreatFlagState(std::string_view flagId);
    void WaitImmediate(std::vector<std::string> flagIds, Callback callback, bool untilRaised);
    engine::RoutineHandle WaitUntilIsRaisedNonInstantRoutine(std::vector<std::string> flagIds,
                                                             Callback callback, bool invert);
    // Disposes and frees a wait's listener; false when it has fired already.
    bool DropWait(internal::FlagListener* listener);

    std::unordered_map<std::string, internal::Flag*, IdHash, std::equal_to<>> flags_;
    std::vector<std::unique_ptr<internal::Flag>> flagsInOrder_;
    // Listeners of the pending waits, owned here until they fire.
    std::vector<std::unique_ptr<internal::FlagListener>> waits_;
};

}  // namespace corvant::plinth::services::flags
