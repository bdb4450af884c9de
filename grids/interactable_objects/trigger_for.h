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

    void OnTriggerEnter(engine::Collider& other) override {
        T* obj = Resolve(other);
        if (!obj) return;
        Colliders& list = ListFor(*obj);
        list.Add(&other);
        if (list.size() == 1) Report(*obj, true);
    }

    void OnTriggerExit(engine::Collider& other) override {
        T* obj = Resolve(other);
        if (!obj) return;
        Colliders& list = ListFor(*obj);
        list.Remove(&other);
        if (list.size() == 0) {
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
    // The colliders of one object inside, in the order they came in. The usual few live in place,
    // so that a trigger made in play (a new room's pieces) allocates nothing for its contacts.
    class Colliders {
      public:
        std::size_t size() const { return count_ + more_.size(); }
        void Add(engine::Collider* c) {
            if (more_.empty() && count_ < kInPlace) {
                inPlace_[count_++] = c;
            } else {
                more_.emplace_back(c);
            }
        }
        void Remove(const engine::Collider* c) {
            for (std::size_t i = 0; i < count_; ++i) {
                if (inPlace_[i].Get() != c) continue;
                // Keep the order: close the gap, then take the first spilled one in.
                for (std::size_t j = i + 1; j < count_; ++j) inPlace_[j - 1] = inPlace_[j];
                --count_;
                if (!more_.empty()) {
                    inPlace_[count_++] = more_.front();
                    more_.erase(more_.begin());
                }
                return;
            }
            auto it = std::find_if(more_.begin(), more_.end(),
                                   [&](const engine::Ref<engine::Collider>& r) { return r.Get() == c; });
            if (it != more_.end()) more_.erase(it);
        }

      private:
        static constexpr std::size_t kInPlace = 2;
        engine::Ref<engine::Collider> inPlace_[kInPlace];
        std::size_t count_ = 0;
        std::vector<engine::Ref<engine::Collider>> more_;
    };
    struct Entry {
        engine::Handle object;  // the logical object's handle: never mistaken for a later one
        Colliders colliders;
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
        for (const Entry& e : inPlace_)
            if (e.object == h) return &e;
        for (const Entry& e : more_)
            if (e.object == h) return &e;
        return nullptr;
    }
    Colliders& ListFor(const T& obj) {
        if (const Entry* e = Find(obj)) return const_cast<Entry*>(e)->colliders;
        // Entries of objects that left are reused (with their capacity), so the table holds only
        // what is inside and a long match neither grows it nor allocates for each new object; the
        // first few live in place.
        auto take = [&](Entry& e) -> Colliders* {
            if (e.object) return nullptr;
            e.object = HandleOf(obj);
            return &e.colliders;
        };
        for (Entry& e : inPlace_)
            if (Colliders* c = take(e)) return *c;
        for (Entry& e : more_)
            if (Colliders* c = take(e)) return *c;
        more_.push_back({HandleOf(obj), {}});
        return more_.back().colliders;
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

    static constexpr std::size_t kInPlaceEntries = 4;
    Entry inPlace_[kInPlaceEntries];
    std::vector<Entry> more_;
    ITriggerListener<T>* triggerListener_ = nullptr;
    engine::Handle listenerHandle_;
};

}  // namespace corvant::interactable_objects
