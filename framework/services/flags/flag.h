// Flag: one named on/off condition of the flag service. It is raised while at least one owner
// holds it and tells its listeners, normal ones first and inverted ones after, when it switches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/utils/lockable_list.h"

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

namespace internal {

class FlagListener;
struct FlagListenerCore;

class Flag {
  public:
    explicit Flag(std::string id);
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

    const std::string& id() const { return id_; }
    bool IsRaised() const { return isRaised_; }

    void AddListener(FlagListener& listener, bool invert);
    // Takes the listener out of both lists (the first occurrence in each).
    void RemoveListener(FlagListener& listener);
    void OnFlagHeldBy(const FlagOwner& key);
    void OnFlagNotHeldBy(const FlagOwner& key);

    std::size_t ListenerCount() const { return listenersRaw_.size(); }
    std::size_t InvertedListenerCount() const { return invertedRaw_.size(); }
    std::size_t OwnerCount() const { return objectsHoldingFlag_.size(); }

  private:
    using CorePtr = std::shared_ptr<FlagListenerCore>;
    void UpdateState();
    void OnRaised();
    void OnLowered();
    bool HasObjectWithFlagRaised() const { return !objectsHoldingFlag_.empty(); }

    std::string id_;
    std::vector<CorePtr> listenersRaw_;
    std::vector<CorePtr> invertedRaw_;
    utils::LockableList<CorePtr> listeners_{listenersRaw_};
    utils::LockableList<CorePtr> invertedListeners_{invertedRaw_};
    std::vector<FlagOwner> objectsHoldingFlag_;
    bool isRaised_ = false;
};

}  // namespace internal
}  // namespace corvant::plinth::services::flags
