// IProxyFor<T>: a component on a collider's object that names the logical object of type T the
// collider belongs to (the object itself usually sits higher up in the hierarchy).
#pragma once

namespace corvant::interactable_objects {

template <class T>
class IProxyFor {
  public:
    virtual ~IProxyFor() = default;
    // The logical object, or null.
    virtual T* Target() const = 0;
};

}  // namespace corvant::interactable_objects
