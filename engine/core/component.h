// Component: behaviour attached to one SceneObject. Hooks are public virtuals and are called only
// where a type overrides them: per-frame hooks (Update, FixedUpdate, LateUpdate) are detected at
// AddComponent time, so components without them cost nothing per frame.
//
// Lifecycle: Awake when the object is first active in the hierarchy (at once inside Instantiate
// or AddComponent on an active object); OnEnable each time it becomes active and enabled; Start
// once, in the start phase of the frame after it was enabled, before its first Update and
// FixedUpdate; OnDisable when it stops being active and enabled; OnDestroy when Destroy takes
// effect at the end of the frame (only for components that were awoken).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/frame_list.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class Engine;
class Collider;
class Fields;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookStart = 1u << 3,
};

// The destructor and the default hooks are defined in component.cpp, which then holds the vtable
// and type information that every component file would otherwise emit again.
class Component : public Object {
  public:
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy, with OnEnable delivered.
    bool isActiveAndEnabled() const { return enableCalled_; }
    // The registered type name ("GridMover"), or the C++ type name when unregistered.
    std::string TypeName() const;

    // A component of this component's object. The object's type is a parameter so that this
    // header needs no definition of SceneObject; callers include scene_object.h.
    template <class T, class Obj = SceneObject>
    T* GetComponent() const {
        return static_cast<Obj*>(owner_)->template GetComponent<T>();
    }

    // Designer fields: one description serves template loading, validation and inspection.
    virtual void Describe(Fields&);

    virtual void Awake();
    virtual void OnEnable();
    virtual void Start();
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable();
    virtual void OnDestroy();
    virtual void OnTriggerEnter(Collider&);
    virtual void OnTriggerExit(Collider&);
    virtual void OnApplicationPause(bool);
    virtual void OnApplicationQuit();

    // Incremented whenever the component's object leaves the active hierarchy or is destroyed;
    // timed routines hosted by the component end when it changes.
    uint32_t activationEpoch() const { return activationEpoch_; }

    // A kept component starts a new life as a new one would (instance_pool.h): a new handle and
    // the state of a component never attached. Its type's own state was reset beforehand.
    void Revive();

  protected:
    // Assigning leaves the base as it is (handle, object, lifecycle): a type's copy-assignment
    // copies only its own state, which lets a kept component be reset to a new one's in place.
    Component& operator=(const Component&) { return *this; }

  private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner_ = nullptr;
    uint32_t hookMask_ = 0;
    uint32_t activationEpoch_ = 0;
    int32_t listIndex_[kFrameListCount] = {-1, -1, -1};  // by FrameList
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;
    bool destroyQueued_ = false;
};

// Compile-time detection of the hooks a type overrides: taking &T::Update names the most derived
// declaration, whose class differs from Component exactly when some class below overrides it.
template <class T>
constexpr uint32_t HookMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
    return m;
}

}  // namespace engine
