// StorePersistentState: the store's part of the save document, the ids of the bought items in
// the order they were bought.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace corvant::plinth::services::stores {

class StorePersistentState {
  public:
    std::vector<std::string> unlockedItems;

    // A new set of the stored ids.
    std::set<std::string> AllUnlockedItems() const {
        return std::set<std::string>(unlockedItems.begin(), unlockedItems.end());
    }
    void OnNewUnlocked(const std::string& id) { unlockedItems.push_back(id); }

    void Describe(engine::Fields& f) { f("unlockedItems", unlockedItems); }
};

}  // namespace corvant::plinth::services::stores
