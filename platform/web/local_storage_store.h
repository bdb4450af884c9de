// LocalStorageStore: the browser game's preferences store, the in-memory front over the page's
// localStorage (LocalStorageItems says how values are kept and read back). localStorage is
// synchronous, so every Flush writes before it returns.
#pragma once

#include "platform/preferences/buffered_preferences_store.h"
#include "platform/web/local_storage_items.h"

namespace platform::web {

class LocalStorageStore final : public preferences::BufferedPreferencesStore {
  public:
    LocalStorageStore()
        : BufferedPreferencesStore(std::make_unique<LocalStorageItems>(), Writes::Inline) {}

    bool available() const { return items().available(); }
    const std::vector<std::string>& setAside() const { return items().setAside(); }

  private:
    const LocalStorageItems& items() const {
        return static_cast<const LocalStorageItems&>(backEnd());
    }
};

}  // namespace platform::web
