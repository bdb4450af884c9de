#include "engine/assets/template.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/tree_builder.h"
#include "engine/core/engine.h"

namespace engine {

Template::Template(std::string path, std::unique_ptr<Data> data) : path_(std::move(path)), data_(std::move(data)) {}
Template::~Template() = default;

std::string Template::RootName() const {
    auto it = data_->root.find("name");
    return it != data_->root.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
}

SceneObject* Instantiate(const Template& t, SceneObject* parent, InstantiateOptions options) {
    Engine& engine = parent ? parent->engine() : Engine::Current();
    TreeBuilder builder(engine, engine.assets());
    try {
        SceneObject* root = builder.AddRoot(t.data().root, t.path(), "", parent);
        builder.Finish(options.inactive);
        return root;
    } catch (...) {
        builder.Abort();
        throw;
    }
}

SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent, InstantiateOptions options) {
    Engine& engine = parent ? parent->engine() : Engine::Current();
    auto t = engine.assets().LoadTemplate(templatePath);
    return Instantiate(*t, parent, options);
}

std::string TemplateRef::path() const { return template_ ? template_->path() : std::string(); }

void VisitField(Fields& f, TemplateRef& ref) {
    std::string path = ref.path();
    f.AssetPath(path, "template:");
    if (!f.loading()) return;
    if (path.empty()) {
        ref = {};
        return;
    }
    if (!f.assets()) f.Fail("template references need an asset database");
    ref = TemplateRef(f.assets()->LoadTemplate(path));
}

}  // namespace engine
