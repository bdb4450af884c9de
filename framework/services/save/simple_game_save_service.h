// SimpleGameSaveService<T>: owns the one live save document of type T. Prepare loads it through
// the persistence service (writing the designer's default first when nothing is stored); Save
// writes the whole document back. Subclasses change `data` in place and then call Save.
#pragma once

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/fields.h"
#include "engine/core/ref.h"
#include "framework/services/persistence/persistence_service.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::save {

template <class T>
class SimpleGameSaveService : public Service {
  public:
    void Describe(engine::Fields& f) override {
        f("defaultData", defaultData);
        f("dataID", dataID);
    }

    void Prepare(persistence::PersistenceService& persistence) {
        persistenceService = &persistence;
        InitializeSaveData();
        prepared = true;
    }

    // Loads the stored document. (No development editor runs this program, so there is no
    // edit-mode case that starts from the default instead.)
    void InitializeSaveData() {
        data = Persistence().template GetOrBuild<T>(dataID, DefaultData());
    }

    // Replaces the stored document by the default and reads it back.
    void ResetData() {
        Persistence().AlterAndSave(dataID, DefaultData());
        data = Persistence().template Get<T>(dataID);
    }

    void Save() { Persistence().AlterAndSave(dataID, data); }
    // Returns once what Save wrote is durable (the store may write in the background).
    bool Sync() { return Persistence().Sync(); }

    virtual T& DefaultData() { return defaultData; }

    bool isPrepared() const { return prepared; }
    const std::string& dataId() const { return dataID; }
    // The live document.
    T& Data() { return data; }
    const T& Data() const { return data; }

  protected:
    void OnSpawned() override {}

    persistence::PersistenceService& Persistence() {
        persistence::PersistenceService* p = persistenceService.Get();
        if (!p)
            throw engine::InvalidOperationError("the save service '" + dataID +
                                                "' has no persistence service; call Prepare first");
        return *p;
    }

    T defaultData{};
    std::string dataID = SimpleName();
    T data{};
    engine::Ref<persistence::PersistenceService> persistenceService;
    bool prepared = false;

  private:
    static std::string SimpleName() {
        std::string full = engine::Demangle(typeid(T));
        std::size_t colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }
};

}  // namespace corvant::plinth::services::save
