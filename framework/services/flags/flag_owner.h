// FlagOwner: who holds a flag of the flag service.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace corvant::plinth::services::flags {

// Who holds a flag: a scene object or component (by its checked handle, so a new object at a
// freed address is never taken for an old one), any other object by address, or a text by value.
class FlagOwner {
  public:
    FlagOwner(const engine::Object* object)
        : kind_(Kind::Handle), handle_(object ? object->handle() : engine::Handle{}) {}
    template <class T>
    requires(!std::is_base_of_v<engine::Object, T> && !std::is_same_v<std::remove_cv_t<T>, char>)
        FlagOwner(const T* object)
        : kind_(Kind::Address), address_(object) {}
    FlagOwner(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    FlagOwner(const char* text) : FlagOwner(std::string(text)) {}

    bool operator==(const FlagOwner& o) const {
        return kind_ == o.kind_ && handle_ == o.handle_ && address_ == o.address_ &&
               text_ == o.text_;
    }

  private:
    enum class Kind { Handle, Address, Text };
    Kind kind_;
    engine::Handle handle_{};
    const void* address_ = nullptr;
    std::string text_;
};

}  // namespace corvant::plinth::services::flags
