// UnlockableItem: the runtime state of one item on sale, made from its asset. It is locked or
// unlocked, and once unlocked it stays so.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/log.h"

namespace corvant::plinth::services::stores::unlockables {

template <class TUnlockable, class TAsset, class TWallet>
class UnlockableItem {
  public:
    using BasicCallback = engine::Event<TUnlockable&>;

    BasicCallback OnUnlocked;

    // Unlocked when asked to be, or when the asset starts unlocked. The asset outlives the item.
    UnlockableItem(const TAsset& asset, bool unlocked)
        : unlocked_(unlocked || asset.StartUnlocked()), asset_(&asset) {}
    virtual ~UnlockableItem() = default;
    UnlockableItem(const UnlockableItem&) = delete;
    UnlockableItem& operator=(const UnlockableItem&) = delete;

    bool IsUnlocked() const { return unlocked_; }
    const std::string& Id() const { return asset_->Id(); }
    const TAsset& asset() const { return *asset_; }

    virtual bool CanUnlockWith(TWallet& wallet) = 0;

    // Pays with `wallet`, unlocks and announces it. Callers check CanUnlockWith first. An item
    // that is already unlocked is not paid for again.
    void UnlockWith(TWallet& wallet) {
        if (unlocked_) {
            engine::Log::Warning("Store item {0} is already unlocked; nothing was spent", Id());
            return;
        }
        ProcessUnlockWith(wallet);
        unlocked_ = true;
        OnUnlocked(static_cast<TUnlockable&>(*this));
    }

  protected:
    virtual void ProcessUnlockWith(TWallet& wallet) = 0;

  private:
    bool unlocked_;
    const TAsset* asset_;
};

}  // namespace corvant::plinth::services::stores::unlockables
