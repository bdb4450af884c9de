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

    // Writes `value` under `id` and makes it durable at once.
    template <class T>
    void AlterAndSave(const std::string& id, T& value) {
        StoreText(id, engine::WriteJson(value));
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
    // cannot be read is never thrown away: it is kept under a backup id, a warning says so, and
    // the default is written and read back in its place. The result is always freshly read.
    template <class T>
    T GetOrBuild(const std::string& id, T& defaultValue) {
        if (!Contains(id)) AlterAndSave(id, defaultValue);
        try {
            return Get<T>(id);
        } catch (const engine::AssetError& e) {
            KeepUnreadable(id, e.what());
            AlterAndSave(id, defaultValue);
            return Get<T>(id);
        }
    }

  protected:
    void OnSpawned() override {}
    // Stores the text and flushes the store to permanent storage.
    virtual void StoreText(const std::string& id, const std::string& text) = 0;
    virtual std::optional<std::string> LoadText(const std::string& id) = 0;

  private:
    static std::string SourceName(const std::string& id) { return "stored '" + id + "'"; }
    // Copies the unreadable text under "<id>.damaged" (or "<id>.damaged-2", ...: the first free).
    void KeepUnreadable(const std::string& id, const std::string& why);
};

}  // namespace corvant::plinth::services::persistence
