// Flag: one named on/off condition of the flag service. It is raised while at least one owner
// holds it and tells its listeners, normal ones first and inverted ones after, when it switches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/services/flags/flag_owner.h"
#include "framework/utils/lockable_list.h"

namespace corvant::plinth::services::flags::internal {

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

}  // namespace corvant::plinth::services::flags::internal
