// PreferencesPersistenceService: records kept in the platform's key-value preferences store, one
// key per id, flushed on every write (the store may finish writing in the background).
#pragma once

#include "framework/services/persistence/persistence_service.h"

namespace engine {
class PreferencesStore;
}

namespace corvant::plinth::services::persistence {

class PreferencesPersistenceService : public PersistenceService {
  public:
    bool Contains(const std::string& id) override;
    bool Sync() override;

  protected:
    void StoreText(const std::string& id, const std::string& text) override;
    std::optional<std::string> LoadText(const std::string& id) override;
    bool RejectDamaged(const std::string& id, const std::string& why) override;

  private:
    // The running platform's store; an InvalidOperationError when no platform is attached.
    static engine::PreferencesStore& Store();
};

}  // namespace corvant::plinth::services::persistence
