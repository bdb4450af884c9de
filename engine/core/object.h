// Base of everything a scene holds (objects and components): a name and a checked handle.
#pragma once

#include <string>

#include "engine/core/handle.h"

namespace engine {

class Object {
  public:
    Object() : handle_(HandleTable::Allocate(this)) {}
    // Out of line, so that the vtable is emitted once (in object.cpp) rather than in every file.
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // False from the moment Destroy has taken effect (the object is then about to be freed).
    bool IsAlive() const { return !destroyed_; }

  protected:
    friend class Engine;
    void MarkDestroyed() {
        destroyed_ = true;
        HandleTable::Free(handle_);
    }
    // A destroyed object kept for reuse lives again under a new handle; references to its old
    // life stay dead.
    void Revive() {
        destroyed_ = false;
        handle_ = HandleTable::Allocate(this);
    }

  private:
    Handle handle_;
    bool destroyed_ = false;
};

}  // namespace engine
