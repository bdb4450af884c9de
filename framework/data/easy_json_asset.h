// EasyJsonAsset<T>: a developer data asset whose value lives in a JSON file under the platform's
// application-data folder rather than among the designer assets. Load reads it (members the
// record lacks keep their defaults, unknown ones are skipped); SaveToAsset writes it
// pretty-printed.
#pragma once

#include <string>

#include "engine/assets/fields.h"
#include "engine/assets/json_io.h"
#include "engine/core/log.h"

namespace corvant::plinth::data {

namespace easy_json_detail {
// The platform's application-data folder; an InvalidOperationError when there is none.
std::string DataFolder();
// The file's text; an AssetError naming the path when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the text whole; an Error naming the path when it cannot.
void WriteFile(const std::string& path, const std::string& text);
}  // namespace easy_json_detail

template <class T>
class EasyJsonAsset : public engine::DataAsset {
  public:
    std::string Path = "/Folder/name.json";

    void Describe(engine::Fields& f) override { f("Path", Path); }

    // The application-data folder followed directly by Path.
    std::string FullPath() const { return easy_json_detail::DataFolder() + Path; }

    void SaveToAsset() {
        const std::string full = FullPath();
        easy_json_detail::WriteFile(full, engine::WriteJson(cached_, 4));
        engine::Log::Info("SavedTo From {0}", full);
    }

    T Load() {
        const std::string full = FullPath();
        cached_ = JsonToData(easy_json_detail::ReadFile(full), full);
        engine::Log::Info("Loaded From {0}", full);
        return cached_;
    }

    T& cached() { return cached_; }
    void SetCached(T value) { cached_ = std::move(value); }

  protected:
    virtual T JsonToData(const std::string& json, const std::string& source) {
        T value{};
        engine::ReadJsonDocument(value, json, source);
        return value;
    }

  private:
    T cached_{};
};

}  // namespace corvant::plinth::data
