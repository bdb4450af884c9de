// UnlockableItemAsset: a designer asset for one item on sale. Its `id` is a random identifier of
// 36 characters (32 lower-case hexadecimal digits grouped 8-4-4-4-12) made when the asset is
// created and stored with it, so that renaming or reordering items never changes what a player
// bought. Items marked `autoUnlock` are unlocked without being bought.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"

namespace corvant::plinth::services::stores::unlockables {

// A fresh identifier in the 8-4-4-4-12 form.
std::string NewUnlockableId();
// Whether `id` has that form.
bool IsUnlockableId(const std::string& id);

template <class TUnlockable, class TAsset, class TWallet>
class UnlockableItemAsset : public engine::DataAsset {
  public:
    UnlockableItemAsset() : id(NewUnlockableId()) {}

    const std::string& Id() const { return id; }
    bool StartUnlocked() const { return autoUnlock; }

    virtual std::unique_ptr<TUnlockable> GenerateItem(bool unlocked) = 0;

    void Describe(engine::Fields& f) override {
        f.Required("id", id);
        f("autoUnlock", autoUnlock);
    }
    void Validate() override {
        if (!IsUnlockableId(id))
            throw engine::Error("id \"" + id +
                                "\" is not 32 lower-case hexadecimal digits grouped 8-4-4-4-12");
    }

    std::string id;
    bool autoUnlock = false;
};

}  // namespace corvant::plinth::services::stores::unlockables
