// Ref<T>: a weak reference to a scene object, a component or an interface of one. It reads as
// empty once its target is destroyed, even when the memory or the handle slot has been reused,
// and an empty or dead Ref compares equal to nullptr.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace engine {

// A U* converts to a T*: a Ref<U> is then a Ref<T> too.
template <class U, class T>
concept PointerConvertibleTo = std::is_convertible_v<U*, T*>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    template <PointerConvertibleTo<T> U>
    Ref(const Ref<U>& other) {
        Set(other.Get());
    }

    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Set(nullptr);
        return *this;
    }

    T* Get() const { return HandleTable::Resolve(handle_) ? ptr_ : nullptr; }
    // Reaching through an empty or dead reference is a bug of the caller, who tests it first.
    T* operator->() const {
        T* target = Get();
        ENGINE_ASSERT(target, "a Ref was dereferenced after its target was destroyed (or unset)");
        return target;
    }
    T& operator*() const {
        T* target = Get();
        ENGINE_ASSERT(target, "a Ref was dereferenced after its target was destroyed (or unset)");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(const T* p) const { return Get() == p; }
    Handle handle() const { return handle_; }

  private:
    void Set(T* target) {
        ptr_ = target;
        if (target) {
            // Interfaces are reached through the Object they belong to.
            const Object* obj;
            if constexpr (std::is_base_of_v<Object, T>) {
                obj = target;
            } else {
                obj = dynamic_cast<const Object*>(target);
            }
            handle_ = obj ? obj->handle() : Handle{};
            if (!obj) ptr_ = nullptr;
        } else {
            handle_ = {};
        }
    }

    T* ptr_ = nullptr;
    Handle handle_;
};

}  // namespace engine
