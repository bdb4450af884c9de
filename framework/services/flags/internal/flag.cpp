#include "framework/services/flags/internal/flag.h"

#include <algorithm>

#include "framework/services/flags/internal/flag_listener.h"

namespace corvant::plinth::services::flags::internal {

namespace {
// Locks both lists, normal first, and unlocks them in the same order on the way out, also when
// a callback throws: a failing callback must never leave a flag's lists locked.
class NotifyScope {
  public:
    NotifyScope(utils::LockableList<std::shared_ptr<FlagListenerCore>>& a,
                utils::LockableList<std::shared_ptr<FlagListenerCore>>& b)
        : a_(a), b_(b) {
        a_.Lock();
        b_.Lock();
    }
    ~NotifyScope() {
        a_.Unlock();
        b_.Unlock();
    }

  private:
    utils::LockableList<std::shared_ptr<FlagListenerCore>>& a_;
    utils::LockableList<std::shared_ptr<FlagListenerCore>>& b_;
};
}  // namespace

Flag::Flag(std::string id) : id_(std::move(id)) {}

void Flag::AddListener(FlagListener& listener, bool invert) {
    (invert ? invertedListeners_ : listeners_).Add(listener.core_);
}

void Flag::RemoveListener(FlagListener& listener) {
    listeners_.Remove(listener.core_);
    invertedListeners_.Remove(listener.core_);
}

void Flag::OnFlagHeldBy(const FlagOwner& key) {
    if (std::find(objectsHoldingFlag_.begin(), objectsHoldingFlag_.end(), key) ==
        objectsHoldingFlag_.end())
        objectsHoldingFlag_.push_back(key);
    UpdateState();
}

void Flag::OnFlagNotHeldBy(const FlagOwner& key) {
    auto it = std::find(objectsHoldingFlag_.begin(), objectsHoldingFlag_.end(), key);
    if (it != objectsHoldingFlag_.end()) objectsHoldingFlag_.erase(it);
    UpdateState();
}

void Flag::UpdateState() {
    const bool was = isRaised_;
    isRaised_ = HasObjectWithFlagRaised();
    if (!was && isRaised_)
        OnRaised();
    else if (was && !isRaised_)
        OnLowered();
}

void Flag::OnRaised() {
    NotifyScope scope(listeners_, invertedListeners_);
    // The lists cannot change while locked, so the views stay valid through the callbacks.
    for (const auto& l : listeners_.GetEnumerable()) l->OnRaised(*this);
    for (const auto& l : invertedListeners_.GetEnumerable()) l->OnLowered(*this);
}

void Flag::OnLowered() {
    NotifyScope scope(listeners_, invertedListeners_);
    for (const auto& l : listeners_.GetEnumerable()) l->OnLowered(*this);
    for (const auto& l : invertedListeners_.GetEnumerable()) l->OnRaised(*this);
}

}  // namespace corvant::plinth::services::flags::internal
