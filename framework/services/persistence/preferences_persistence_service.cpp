/*
 * Backs the base class's typed records with the running platform's preferences store, to which
 * each override forwards. The store is fetched anew on each call rather than kept, so with no
 * platform attached every operation throws.
 */
#include "framework/services/persistence/preferences_persistence_service.h"

#include "engine/core/engine.h"
#include "engine/platform.h"

namespace corvant::plinth::services::persistence {

engine::PreferencesStore& PreferencesPersistenceService::Store() {
    engine::Platform* platform = engine::Engine::Current().platform();
    if (!platform)
        throw engine::InvalidOperationError(
            "PreferencesPersistenceService needs a platform with a preferences store");
    return platform->preferences();
}

bool PreferencesPersistenceService::Contains(const std::string& id) {
    return Store().HasKey(id);
}

void PreferencesPersistenceService::StoreText(const std::string& id, const std::string& text) {
    engine::PreferencesStore& store = Store();
    // The text must be set before the flush, or the flush would miss it.
    store.SetString(id, text);
    // A store that cannot write logs the error itself; the values stay in memory and play goes on.
    static_cast<void>(store.Flush());
}

bool PreferencesPersistenceService::Sync() {
    // StoreText drops the flush result, so a caller who needs to know whether records became
    // durable has to ask here.
    return Store().Sync();
}

bool PreferencesPersistenceService::RejectDamaged(const std::string& id, const std::string& why) {
    return Store().RejectDamaged(id, why);
}

std::optional<std::string> PreferencesPersistenceService::LoadText(const std::string& id) {
    return Store().GetString(id);
}

}  // namespace corvant::plinth::services::persistence
