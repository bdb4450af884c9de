// StoreDatabase: the designer's ordered list of items on sale, each an item asset written
// "asset:store/skins/coral.json". A game's database loads the entries as its concrete asset type.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/fields.h"
#include "engine/core/errors.h"

namespace corvant::plinth::services::stores {

template <class TUnlockable, class TAsset, class TWallet>
class StoreDatabase : public engine::DataAsset {
  public:
    std::vector<std::shared_ptr<TAsset>> unlockables;

    // The runtime items in list order, unlocked when their id is in `unlockedIds`.
    std::vector<std::unique_ptr<TUnlockable>> Load(const std::set<std::string>& unlockedIds) const {
        std::vector<std::unique_ptr<TUnlockable>> items;
        items.reserve(unlockables.size());
        for (const auto& asset : unlockables)
            items.push_back(asset->GenerateItem(unlockedIds.count(asset->Id()) != 0));
        return items;
    }

    void Describe(engine::Fields& f) override {
        std::vector<std::string> paths;
        for (const auto& a : unlockables) paths.push_back(std::string(kPrefix) + a->assetPath());
        f.Required("unlockables", paths);
        if (!f.loading()) return;
        if (!f.assets()) f.Fail("the store database needs an asset database to load its items");
        unlockables.clear();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string& p = paths[i];
            if (p.rfind(kPrefix, 0) != 0 || p.size() == kPrefix.size())
                f.Fail("unlockables/" + std::to_string(i) +
                       ": expected an \"asset:path\" text, found \"" + p + "\"");
            unlockables.push_back(LoadUnlockable(*f.assets(), p.substr(kPrefix.size())));
        }
    }
    // Two entries with the same id would make bought lists ambiguous.
    void Validate() override {
        std::set<std::string> seen;
        for (const auto& a : unlockables)
            if (!seen.insert(a->Id()).second)
                throw engine::Error("two items have the id " + a->Id() + " (" + a->assetPath() +
                                    ")");
    }

  protected:
    virtual std::shared_ptr<TAsset> LoadUnlockable(engine::AssetDatabase& assets,
                                                   const std::string& path) = 0;

  private:
    static constexpr std::string_view kPrefix = "asset:";
};

}  // namespace corvant::plinth::services::stores
