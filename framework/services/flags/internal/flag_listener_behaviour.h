// FlagListenerBehaviour: base of the scene components driven by flags. When it starts it listens
// to the designer's flags and applies the current state at once; afterwards each switch calls
// OnRaised or OnLowered, after the raise or lower delay when one is set (a switch back during a
// pending delay cancels the pending reaction). Subclasses that override Start, Describe or
// OnDestroy call the base's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routines.h"
#include "framework/services/flags/internal/flag_listener.h"

namespace corvant::plinth::services::flags::internal {

class FlagListenerBehaviour : public engine::Component {
  public:
    std::vector<std::string> flagIds;
    std::vector<std::string> invertedFlagIds;
    float raiseDelay = 0;
    float lowerDelay = 0;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    virtual void Cleanup() {}
    virtual void LogStatus() const;

    FlagListener* flagListener() const { return flagListener_.get(); }

  protected:
    virtual void Init() {}
    virtual void OnLowered() = 0;
    virtual void OnRaised() = 0;

  private:
    void DoRaise();
    void DoLower();
    void CancelRoutine();

    std::unique_ptr<FlagListener> flagListener_;
    engine::RoutineHandle currentRoutine_;
    bool initialized_ = false;
};

}  // namespace corvant::plinth::services::flags::internal
