/*
 * Gives components their do-nothing hooks and turns changes of the enabled flag into engine calls,
 * so setting the value it already has runs no hook.
 */
#include "engine/core/component.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::~Component() = default;

void Component::Describe(Fields&) {}
void Component::Awake() {}
void Component::OnEnable() {}
void Component::Start() {}
void Component::Update() {}
void Component::FixedUpdate() {}
void Component::LateUpdate() {}
void Component::OnDisable() {}
void Component::OnDestroy() {}
void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
void Component::OnApplicationPause(bool) {}
void Component::OnApplicationQuit() {}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Engine& e = owner_->engine();
    // Under an inactive object or before Awake only the flag is stored; the engine reads it when
    // the tree is activated.
    if (value && owner_->ActiveInHierarchy() && awoken_ && !destroyQueued_) {
        e.EnableComponent(*this);
    } else if (!value && enableCalled_) {
        e.DisableComponent(*this);
    }
}

void Component::Revive() {
    Object::Revive();
    // The activation epoch goes on counting, so that nothing keyed to the old life matches.
    owner_ = nullptr;
    hookMask_ = 0;
    // -1 means in no frame list. A leftover index would make UnregisterLists clear another
    // component's slot.
    for (int32_t& index : listIndex_) index = -1;
    enabled_ = true;
    awoken_ = started_ = startQueued_ = enableCalled_ = destroyQueued_ = false;
}

std::string Component::TypeName() const {
    return ComponentRegistry::NameOf(typeid(*this));
}

}  // namespace engine
