// AssetDatabase: every designer file under the assets folder, loaded once by its path relative to
// that folder and cached. Data assets are typed records described with Fields; templates are
// object trees (see template.h). Every failure is an AssetError naming file, pointer and cause.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"

namespace engine {

class Template;

class AssetDatabase {
  public:
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path FullPath(const std::string& path) const { return root_ / path; }
    bool Exists(const std::string& path) const;
    // The file's text; a missing or unreadable file is an AssetError.
    std::string ReadText(const std::string& path) const;

    // A data asset of type T, loaded from JSON on first use and shared afterwards.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto base = LoadData(path, typeid(T), [] { return std::unique_ptr<DataAsset>(new T()); });
        auto typed = std::dynamic_pointer_cast<T>(base);
        if (!typed) throw AssetError(path, "", "already loaded as another asset type");
        return typed;
    }
    std::shared_ptr<Template> LoadTemplate(const std::string& path);

    // Places an asset made in code under a path (tests, tools); later loads return it.
    void Put(const std::string& path, std::shared_ptr<DataAsset> asset);
    void PutTemplateText(const std::string& path, const std::string& jsonText);
    // Forgets every cached asset (the next load reads the files again).
    void Clear();

  private:
    std::shared_ptr<DataAsset> LoadData(const std::string& path, std::type_index type,
                                        std::unique_ptr<DataAsset> (*make)());

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<DataAsset>> data_;
    std::map<std::string, std::shared_ptr<Template>> templates_;
};

// A designer reference to a data asset, written "asset:presets/player_movement.json".
template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return asset_; }
    std::string path() const { return asset_ ? asset_->assetPath() : std::string(); }

  private:
    std::shared_ptr<T> asset_;
};

// How an AssetRef<T> loads its asset: a data asset of type T by default. Types whose concrete class
// their own file chooses (a "kind" member) provide an overload
//     std::shared_ptr<T> LoadAsset(AssetDatabase&, const std::string& path, AssetTag<T>)
// in their namespace, which argument lookup prefers.
template <class T>
struct AssetTag {};

template <class T>
std::shared_ptr<T> LoadAsset(AssetDatabase& assets, const std::string& path, AssetTag<T>) {
    return assets.template Load<T>(path);
}

template <class T>
void VisitField(Fields& f, AssetRef<T>& ref) {
    if (std::shared_ptr<void> known; f.RecallAsset(known)) {
        ref = AssetRef<T>(std::static_pointer_cast<T>(std::move(known)));
        return;
    }
    std::string path = ref.path();
    f.AssetPath(path, "asset:");
    if (!f.loading()) return;
    if (path.empty()) {
        ref = {};
    } else {
        if (!f.assets()) f.Fail("asset references need an asset database");
        ref = AssetRef<T>(LoadAsset(*f.assets(), path, AssetTag<T>{}));
    }
    f.NoteAsset(ref.shared());
}

// A designer reference to a template, written "template:templates/tail_element.template.json".
class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<Template> t) : template_(std::move(t)) {}
    Template* get() const { return template_.get(); }
    Template* operator->() const { return template_.get(); }
    Template& operator*() const { return *template_; }
    explicit operator bool() const { return template_ != nullptr; }
    const std::shared_ptr<Template>& shared() const { return template_; }
    std::string path() const;

  private:
    std::shared_ptr<Template> template_;
};

void VisitField(Fields& f, TemplateRef& ref);

}  // namespace engine
