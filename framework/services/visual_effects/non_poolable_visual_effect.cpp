#include "framework/services/visual_effects/non_poolable_visual_effect.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::visual_effects {

void NonPoolableVisualEffect::AddCompleteListener(VfxCallback callback) {
    CompletionCallback.Add(std::move(callback));
}

void NonPoolableVisualEffect::AddKeyframeListener(VfxCallback callback) {
    KeyFrameCallback.Add(std::move(callback));
}

void NonPoolableVisualEffect::Complete() {
    engine::SceneObject& obj = sceneObject();
    if (!obj.InsideKeptTree()) {
        engine::Destroy(&obj);
        return;
    }
    // Part of a kept instance (an item of a room), whose tree is reused only whole: switched off
    // instead, it ends as its destruction would, and the next life of the tree builds it anew.
    if (ended_) return;
    obj.SetActive(false);
    End();
}

void NonPoolableVisualEffect::FireKeyframe() {
    if (firedKeyFrame_ || KeyFrameCallback.Empty()) return;
    firedKeyFrame_ = true;
    KeyFrameCallback.Invoke();
}

void NonPoolableVisualEffect::End() {
    ended_ = true;
    FireKeyframe();
    CompletionCallback.Invoke();
}

void NonPoolableVisualEffect::OnDestroy() {
    if (!ended_) End();
}

}  // namespace corvant::plinth::services::visual_effects
