#include "framework/services/visual_effects/non_poolable_visual_effect.h"

#include "engine/core/engine.h"

namespace corvant::plinth::services::visual_effects {

void NonPoolableVisualEffect::AddCompleteListener(VfxCallback callback) {
    CompletionCallback.Add(std::move(callback));
}

void NonPoolableVisualEffect::AddKeyframeListener(VfxCallback callback) {
    KeyFrameCallback.Add(std::move(callback));
}

void NonPoolableVisualEffect::Complete() {
    engine::Destroy(&sceneObject());
}

void NonPoolableVisualEffect::FireKeyframe() {
    if (firedKeyFrame_ || KeyFrameCallback.Empty()) return;
    firedKeyFrame_ = true;
    KeyFrameCallback.Invoke();
}

void NonPoolableVisualEffect::OnDestroy() {
    FireKeyframe();
    CompletionCallback.Invoke();
}

}  // namespace corvant::plinth::services::visual_effects
