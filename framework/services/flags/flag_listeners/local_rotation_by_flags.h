// LocalRotationByFlags: tweens its object's local rotation, the shortest way round, to one set of
// Euler angles while the flags are raised and to another while they are lowered; a new switch
// stops the running tween where it stands.
#pragma once

#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"
#include "framework/services/flags/flag_listeners/flag_tween_setup.h"

namespace corvant::plinth::services::flags::flag_listeners {

class LocalRotationByFlags : public internal::FlagListenerBehaviour {
  public:
    struct Setup : FlagTweenSetup {
        // Local Euler angles in degrees.
        engine::Vec3 value{};
        void Describe(engine::Fields& f) {
            f("value", value);
            DescribeTween(f);
        }
    };

    Setup raisedSetup;
    Setup loweredSetup;

    void Describe(engine::Fields& f) override {
        FlagListenerBehaviour::Describe(f);
        f("raisedSetup", raisedSetup);
        f("loweredSetup", loweredSetup);
    }
    const engine::Tween& tween() const { return tween_; }

  protected:
    void OnRaised() override { RotateTo(raisedSetup); }
    void OnLowered() override { RotateTo(loweredSetup); }

  private:
    void RotateTo(const Setup& setup);
    engine::Tween tween_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners
