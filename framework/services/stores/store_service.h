// StoreService: the items on sale at run time, made from the designer's database with their
// unlocked state from the save document; every purchase appends the item's id to the stored list
// and writes the document.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/errors.h"
#include "engine/core/ref.h"
#include "framework/services/service.h"
#include "framework/services/stores/saver.h"

namespace corvant::plinth::services::stores {

template <class TUnlockable, class TAsset, class TWallet, class TState, class TDataBase>
class StoreService : public Service {
  public:
    void Describe(engine::Fields& f) override { f.Required("database", database); }

    void Prepare(TWallet& wallet, ISaver<TState>& saver) {
        wallet_ = &wallet;
        saver_ = &saver;
        saveState_ = &saver.GetData();
        LoadConfigs();
    }

    void LoadConfigs() {
        if (!database)
            throw engine::InvalidOperationError(engine::Demangle(typeid(*this)) +
                                                " has no database");
        unlockables_ = database->Load(saveState_->AllUnlockedItems());
        for (auto& item : unlockables_) item->OnUnlocked.Add(this, &StoreService::OnItemUnlocked);
    }

    void OnItemUnlocked(TUnlockable& item) {
        saveState_->OnNewUnlocked(item.Id());
        if (ISaver<TState>* s = saver_.Get()) s->SaveData(*saveState_);
    }

    // The runtime items in database order.
    std::span<const std::unique_ptr<TUnlockable>> AllUnlockables() const { return unlockables_; }
    TWallet* wallet() const { return wallet_.Get(); }

    engine::AssetRef<TDataBase> database;

  protected:
    void OnSpawned() override {}

  private:
    engine::Ref<TWallet> wallet_;
    engine::Ref<ISaver<TState>> saver_;
    TState* saveState_ = nullptr;
    std::vector<std::unique_ptr<TUnlockable>> unlockables_;
};

}  // namespace corvant::plinth::services::stores
