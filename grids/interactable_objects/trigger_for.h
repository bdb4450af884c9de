// TriggerFor<T>: sits on an object with trigger volumes and reports to one listener the logical
// objects of type T whose colliders come into and leave them. A collider belongs to the T on its
// own object, or to the target of an IProxyFor<T> there; other colliders are ignored. Since one
// object can touch with several colliders at once, the colliders inside are counted per object:
// the object has entered when its first collider comes in and has left when its last goes out.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "grids/interactable_objects/i_proxy_for.h"
#include "grids/interactable_objects/i_trigger_listener.h"

namespace corvant::interactable_objects {

template <class T>
class TriggerFor : public engine::Component {
  public:
    // The listener may be a plain object (the player's logic) or a component; a component that is
    // destroyed stops hearing reports.
    void Init(ITriggerListener<T>* listener) {
        triggerListener_ = listener;
        auto* asObject = dynamic_cast<engine::Object*>(listener);
        listenerHandle_ = asObject ? asObject->handle() : engine::Handle{};
    }
    // The listener, or null once a component listener has been destroyed.
    ITriggerListener<T>* triggerListener() const {
        if (listenerHandle_ && !engine::HandleTable::Resolve(listenerHandle_)) return nullptr;
        return triggerListener_;
    }

    // Room for a few objects inside at once, made with the trigger so that its first contacts
    // in play allocate nothing.
    void Awake() override {
        dict_.resize(kReservedEntries);
        for (Entry& e : dict_) e.colliders.reserve(kReservedColliders);
    }

    void OnTriggerEnter(engine::Collider& other) override {
        T* obj = Resolve(other);
        if (!obj) return;
        std::vector<engine::Ref<engine::Collider>>& list = ListFor(*obj);
        list.emplace_back(&other);
        if (list.size() == 1) Report(*obj, true);
    }

    void OnTriggerExit(engine::Collider& other) override {
        T* obj = Resolve(other);
        if (!obj) return;
        std::vector<engine::Ref<engine::Collider>>& list = ListFor(*obj);
        auto it =
            std::find_if(list.begin(), list.end(),
                         [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
        if (it != list.end()) list.erase(it);
        if (list.empty()) {
            Release(*obj);
            Report(*obj, false);
        }
    }

    // Colliders of `obj` inside the volume now.
    std::size_t CollidersInside(const T& obj) const {
        const Entry* e = Find(obj);
        return e ? e->colliders.size() : 0;
    }

  private:
    static constexpr std::size_t kReservedEntries = 2, kReservedColliders = 2;
    struct Entry {
        engine::Handle object;  // the logical object's handle: never mistaken for a later one
        std::vector<engine::Ref<engine::Collider>> colliders;
    };

    static T* Resolve(engine::Collider& other) {
        engine::SceneObject& o = other.sceneObject();
        if (T* direct = o.GetComponent<T>()) return direct;
        if (auto* proxy = o.GetComponent<IProxyFor<T>>()) return proxy->Target();
        return nullptr;
    }
    static engine::Handle HandleOf(const T& obj) {
        const auto* asObject = dynamic_cast<const engine::Object*>(&obj);
        return asObject ? asObject->handle() : engine::Handle{};
    }
    const Entry* Find(const T& obj) const {
        const engine::Handle h = HandleOf(obj);
        for (const Entry& e : dict_)
            if (e.object == h) return &e;
        return nullptr;
    }
    std::vector<engine::Ref<engine::Collider>>& ListFor(const T& obj) {
        if (const Entry* e = Find(obj)) return const_cast<Entry*>(e)->colliders;
        // Entries of objects that left are reused (with their capacity), so the table holds only
        // what is inside and a long match neither grows it nor allocates for each new object.
        for (Entry& e : dict_)
            if (!e.object) {
                e.object = HandleOf(obj);
                return e.colliders;
            }
        dict_.push_back({HandleOf(obj), {}});
        return dict_.back().colliders;
    }
    void Release(const T& obj) {
        if (const Entry* e = Find(obj)) const_cast<Entry*>(e)->object = engine::Handle{};
    }
    void Report(T& obj, bool entered) {
        ITriggerListener<T>* listener = triggerListener();
        if (!listener) {
            engine::Log::Warning("trigger on '{0}' has no listener; a contact was not reported",
                                 sceneObject().name());
            return;
        }
        if (entered) {
            listener->OnObjectEntered(obj);
        } else {
            listener->OnObjectLeft(obj);
        }
    }

    std::vector<Entry> dict_;
    ITriggerListener<T>* triggerListener_ = nullptr;
    engine::Handle listenerHandle_;
};

}  // namespace corvant::interactable_objects
