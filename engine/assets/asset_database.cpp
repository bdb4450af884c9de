/*
 * Turns files under one root folder into shared objects and keeps them by path, data assets in one
 * map and templates in another. A load looks in its map first and only then reads, parses and
 * stores, so callers using the same path share one object until the entry is replaced or cleared.
 * Entries can also be put in directly, without a file.
 */
#include "engine/assets/asset_database.h"

#include <fstream>
#include <sstream>

#include "engine/assets/template.h"
#include "engine/assets/tree_builder.h"

namespace engine {

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}
AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::Exists(const std::string& path) const {
    std::error_code ec;
    // The error_code overload makes a file system error come back as false instead of an
    // exception.
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

std::string AssetDatabase::ReadText(const std::string& path) const {
    // This is a plain substring test, so a name such as "a..b.json" is refused too.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
        throw AssetError(path, "",
                         "asset paths are relative to the assets folder and stay inside it");
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) throw AssetError(path, "", "file not found under " + root_.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw AssetError(path, "", "could not be read");
    return ss.str();
}

std::shared_ptr<DataAsset> AssetDatabase::LoadData(const std::string& path, std::type_index,
                                                   std::unique_ptr<DataAsset> (*make)()) {
    if (auto it = data_.find(path); it != data_.end()) return it->second;
    nlohmann::json doc = ParseJson(ReadText(path), path);
    std::shared_ptr<DataAsset> asset(make().release());
    asset->assetPath_ = path;
    // Cached before reading so that assets referring back to this one do not loop.
    data_[path] = asset;
    // An asset that refers back to this one during the read gets the object before all its fields
    // are filled. If reading or validation throws, the entry is removed, so a later load starts
    // again instead of returning a half-read asset.
    try {
        JsonReader reader(doc, path, "", this);
        reader.Visit(*asset);
        try {
            asset->Validate();
        } catch (const AssetError&) {
            // Passes on unchanged, keeping the location it already carries; other engine errors
            // are rewrapped below to name the file.
            throw;
        } catch (const Error& e) {
            throw AssetError(path, "", e.what());
        }
    } catch (...) {
        data_.erase(path);
        throw;
    }
    return asset;
}

std::shared_ptr<Template> AssetDatabase::LoadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    auto data = std::make_unique<Template::Data>();
    data->root = ParseJson(ReadText(path), path);
    // Checked before the template is stored, so a rejected document leaves no entry behind.
    if (!data->root.is_object())
        throw AssetError(path, "", "expected an object describing the template's root");
    std::shared_ptr<Template> t(new Template(path, std::move(data)));
    templates_[path] = t;
    return t;
}

// Replaces an existing entry; holders of the earlier pointer keep the old object. The asset must
// not be null, as its path is set here.
void AssetDatabase::Put(const std::string& path, std::shared_ptr<DataAsset> asset) {
    asset->assetPath_ = path;
    data_[path] = std::move(asset);
}

void AssetDatabase::PutTemplateText(const std::string& path, const std::string& jsonText) {
    auto data = std::make_unique<Template::Data>();
    // The path serves as the cache key and as the name in errors; no file is read.
    data->root = ParseJson(jsonText, path);
    if (!data->root.is_object())
        throw AssetError(path, "", "expected an object describing the template's root");
    templates_[path] = std::shared_ptr<Template>(new Template(path, std::move(data)));
}

// Drops only the cache's own references, so assets held elsewhere live on, while the next load of
// a path reads its file again.
void AssetDatabase::Clear() {
    data_.clear();
    templates_.clear();
}

}  // namespace engine
