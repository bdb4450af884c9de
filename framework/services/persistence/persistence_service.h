// PersistenceService: stores and reads typed records by string id. Records are written as compact
// JSON (members in description order) and read back into a freshly constructed record: members
// the text lacks keep their constructed values, members the record does not describe are skipped.
// Implementations store the text; the registry files every implementation under this type.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::persistence {

class PersistenceService : public Service {
  public:
    std::type_index GetIdType() const override { return typeid(PersistenceService); }

    // Writes `value` under `id` and starts making it durable (Sync waits for it). The text is
    // written into a kept buffer, so saving a record again allocates nothing once warm.
    template <class T>
    void AlterAndSave(const std::string& id, T& value) {
        engine::WriteJson(value, text_);
        StoreText(id, text_);
    }

    // A new record read from the text under `id`. An absent id is a KeyNotFoundError; text that
    // is not a record of this shape is an AssetError naming the id and the place in the text.
    template <class T>
    T Get(const std::string& id) {
        std::optional<std::string> text = LoadText(id);
        if (!text) throw engine::KeyNotFoundError("nothing is stored under '" + id + "'");
        T record{};
        engine::ReadJsonDocument(record, *text, SourceName(id));
        return record;
    }

    virtual bool Contains(const std::string& id) = 0;

    // The record under `id`, writing `defaultValue` first when nothing is stored. Text that
    // cannot be read is never thrown away or written over: the store sets its copy aside and
    // falls back to its previous good copy; only when no readable copy is left is the default
    // written and read back. The result is always freshly read.
    template <class T>
    T GetOrBuild(const std::string& id, T& defaultValue) {
        for (;;) {
            if (!Contains(id)) {
                AlterAndSave(id, defaultValue);
                return Get<T>(id);
            }
            try {
                return Get<T>(id);
            } catch (const engine::AssetError& e) {
                RejectDamaged(id, e.what());  // each rejection uses up one stored copy
            }
        }
    }

    // Returns once every record written so far is durable; false when it could not be written.
    virtual bool Sync() = 0;

  protected:
    void OnSpawned() override {}
    // Stores the text and flushes the store to permanent storage.
    virtual void StoreText(const std::string& id, const std::string& text) = 0;
    virtual std::optional<std::string> LoadText(const std::string& id) = 0;
    // The text under `id` is not a readable record (`why`); see PreferencesStore::RejectDamaged.
    virtual bool RejectDamaged(const std::string& id, const std::string& why) = 0;

  private:
    std::string text_;  // the last record written, kept for its capacity

    static std::string SourceName(const std::string& id) { return "stored '" + id + "'"; }
};

}  // namespace corvant::plinth::services::persistence
