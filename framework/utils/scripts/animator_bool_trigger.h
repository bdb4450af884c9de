// AnimatorBoolTrigger: sets one boolean parameter (`id`) of its object's animator, which it
// finds on first use and keeps.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animator.h"

namespace corvant::plinth::utils::scripts {

class AnimatorBoolTrigger : public engine::Component {
  public:
    std::string id;

    // An object without an animator is an invalid-operation error naming the object.
    void SetValue(bool val);
    void SetTrue() { SetValue(true); }
    void SetFalse() { SetValue(false); }

    void Describe(engine::Fields& f) override;

  private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace corvant::plinth::utils::scripts
