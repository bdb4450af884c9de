// ITriggerListener<T>: told by a TriggerFor<T> when a logical object of type T comes into its
// volume (its first collider enters) and when it leaves (its last collider exits).
#pragma once

namespace corvant::interactable_objects {

template <class T>
class ITriggerListener {
  public:
    virtual ~ITriggerListener() = default;
    virtual void OnObjectEntered(T& obj) = 0;
    virtual void OnObjectLeft(T& obj) = 0;
};

}  // namespace corvant::interactable_objects
