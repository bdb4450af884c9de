/*
 * Makes the random ids of store items and checks their form; the asset's constructor calls the
 * first function, its Validate the second.
 */
#include "framework/services/stores/unlockables/unlockable_item_asset.h"

#include <random>

namespace corvant::plinth::services::stores::unlockables {

std::string NewUnlockableId() {
    static std::mt19937_64 gen{std::random_device{}()};
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Here i counts digits, not characters: before digit 12 the string already holds one
        // hyphen, so the next one lands at index 13, where IsUnlockableId looks for it.
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        id.push_back(kHex[gen() & 15]);
    }
    return id;
}

bool IsUnlockableId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace corvant::plinth::services::stores::unlockables
