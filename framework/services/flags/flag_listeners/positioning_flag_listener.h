// PositioningFlagListener: moves its object in world space to one destination while the flags are
// raised and to another while they are lowered, by a tween; a new switch stops the running tween
// where it stands and moves on from there. A destination is a reference object's position (the
// own object when none is set) plus an offset in its local axes and one in world axes; with
// lockPositionAtStart it is computed once, when the component starts.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"
#include "framework/services/flags/flag_listeners/flag_tween_setup.h"

namespace corvant::plinth::services::flags::flag_listeners {

class PositioningFlagListener : public internal::FlagListenerBehaviour {
  public:
    struct Setup : FlagTweenSetup {
        bool lockPositionAtStart = false;
        engine::Ref<engine::SceneObject> target;
        engine::Vec3 localOffset{};
        engine::Vec3 worldOffset{};

        const std::optional<engine::Vec3>& ActivePosition() const { return activePosition_; }
        void Describe(engine::Fields& f);

      private:
        friend class PositioningFlagListener;
        std::optional<engine::Vec3> activePosition_;
    };

    Setup raisedSetup;
    Setup loweredSetup;

    void Describe(engine::Fields& f) override;

    // p moved by the offset between the raised (lowered) locked destination and where the object
    // is now; needs that setup's lockPositionAtStart.
    engine::Vec3 TransformPointToRaisedWorld(engine::Vec3 posWorldSpace) const;
    engine::Vec3 TransformPointToLoweredWorld(engine::Vec3 posWorldSpace) const;

    const engine::Tween& tween() const { return tween_; }

  protected:
    void Init() override;
    void OnRaised() override { MoveTo(raisedSetup); }
    void OnLowered() override { MoveTo(loweredSetup); }

  private:
    engine::Vec3 Destination(const Setup& setup) const;
    engine::Vec3 TransformPoint(const Setup& setup, engine::Vec3 p, const char* which) const;
    void MoveTo(const Setup& setup);
    engine::Tween tween_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners
