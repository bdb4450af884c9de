/*
 * Copies a record's unreadable text to a free backup id, before GetOrBuild overwrites the original
 * with the default.
 */
#include "framework/services/persistence/persistence_service.h"

#include "engine/core/log.h"

namespace corvant::plinth::services::persistence {

void PersistenceService::KeepUnreadable(const std::string& id, const std::string& why) {
    std::string key = id + ".damaged";
    // For id "x" with "x.damaged" taken it tries "x.damaged-2", then "x.damaged-3", so earlier
    // backups survive.
    for (int i = 2; Contains(key); ++i) key = id + ".damaged-" + std::to_string(i);
    StoreText(key, LoadText(id).value_or(std::string()));
    engine::Log::Warning("Could not read {0} ({1}); kept its text under '{2}' and started anew",
                         SourceName(id), why, key);
}

}  // namespace corvant::plinth::services::persistence
