// VisualEffectBase: what every visual effect offers to the code that runs it. An effect reports
// a key frame (the moment that matters, such as an impact) and its completion to listeners;
// pooled and non-pooled effects differ in what completing does to their object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/function.h"

namespace corvant::plinth::services::visual_effects {

using VfxCallback = engine::Function<void()>;
// Configures an effect before it runs.
template <class T>
using VfxConfigAction = engine::Function<void(T&)>;

class VisualEffectBase : public engine::Component {
  public:
    virtual void AddCompleteListener(VfxCallback callback) = 0;
    virtual void AddKeyframeListener(VfxCallback callback) = 0;
    virtual void Verify() = 0;
    virtual void Run() = 0;
    virtual void Complete() = 0;
};

}  // namespace corvant::plinth::services::visual_effects
