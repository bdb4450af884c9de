// LocalOffsetFlagListener: tweens its object's local position to one destination while the flags
// are raised and to another while they are lowered; a new switch stops the running tween where it
// stands. A destination is the target's world position in the space of the object's parent, or,
// with no target, the local position the object has at that moment; with lockPositionAtStart it
// is computed once, when the component starts.
#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"
#include "framework/services/flags/flag_listeners/flag_tween_setup.h"

namespace corvant::plinth::services::flags::flag_listeners {

class LocalOffsetFlagListener : public internal::FlagListenerBehaviour {
  public:
    struct Setup : FlagTweenSetup {
        bool lockPositionAtStart = false;
        engine::Ref<engine::SceneObject> target;

        // In the local space of the component's parent.
        const std::optional<engine::Vec3>& ActivePosition() const { return activePosition_; }
        void Describe(engine::Fields& f);

      private:
        friend class LocalOffsetFlagListener;
        std::optional<engine::Vec3> activePosition_;
    };

    Setup raisedSetup;
    Setup loweredSetup;

    void Describe(engine::Fields& f) override;
    const engine::Tween& tween() const { return tween_; }

  protected:
    void Init() override;
    void OnRaised() override { MoveTo(raisedSetup); }
    void OnLowered() override { MoveTo(loweredSetup); }

  private:
    engine::Vec3 Destination(const Setup& setup) const;
    void MoveTo(const Setup& setup);
    engine::Tween tween_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners
