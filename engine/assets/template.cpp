/*
 * Turns templates into object trees and answers questions about a template's root from its JSON,
 * without building it. Instantiate passes the compiled prototype to a TreeBuilder and, when
 * recycling, draws on the InstancePool of that template. The root queries follow nested "template"
 * links through the asset database, and VisitField loads or writes a reference to a template as
 * its path.
 */
#include "engine/assets/template.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/instance_pool.h"
#include "engine/assets/tree_builder.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

Template::Template(std::string path, std::unique_ptr<Data> data)
    : path_(std::move(path)), data_(std::move(data)) {}
Template::~Template() = default;

// Looks only at this template's own JSON: a name given by a nested template is not followed, and
// "GameObject" is returned instead.
std::string Template::RootName() const {
    auto it = data_->root.find("name");
    return it != data_->root.end() && it->is_string() ? it->get<std::string>()
                                                      : std::string("GameObject");
}

SceneObject* Instantiate(const Template& t, SceneObject* parent, InstantiateOptions options) {
    Engine& engine = parent ? parent->engine() : Engine::Current();
    const PrototypeNode& prototype = TemplatePrototype(t, engine.assets());
    InstancePool* pool =
        options.recycle ? &engine.GetSystem<InstancePools>().For(t, prototype) : nullptr;
    // Null without recycling, and also when the pool has no tree to offer; the build then starts
    // without one.
    std::unique_ptr<KeptTree> kept = pool ? pool->Take() : nullptr;
    TreeBuilder builder(engine, engine.assets());
    try {
        // The kept tree is only lent to the builder. This function still owns it and hands it back
        // to the pool whether the build succeeds or throws.
        SceneObject* root = builder.AddRoot(prototype, parent, kept.get());
        builder.Finish(options.inactive);
        if (pool) {
            root->SetRecycler(pool);
            if (kept) {
                pool->Release(std::move(kept));
            } else {
                pool->AddRecord();
            }
        }
        return root;
    } catch (...) {
        builder.Abort();
        // `kept` can be set only if there is a pool, so testing it covers both.
        if (kept) pool->Release(std::move(kept));
        throw;
    }
}

SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent,
                         InstantiateOptions options) {
    // Chosen the same way as in the overload above, so the template is loaded from the assets of
    // the engine that will build it.
    Engine& engine = parent ? parent->engine() : Engine::Current();
    auto t = engine.assets().LoadTemplate(templatePath);
    return Instantiate(*t, parent, options);
}

namespace {
void CollectRootTypes(const nlohmann::json& node, const std::string& file, AssetDatabase& assets,
                      int depth, std::vector<std::string>& out) {
    // Depth starts at 0, so 32 nested levels pass and the next one throws. Without the limit a
    // template that includes itself would recurse until the stack ran out.
    if (depth > 32)
        throw AssetError(file, "", "templates nest too deep (does a template include itself?)");
    if (auto nested = node.find("template"); nested != node.end()) {
        if (!nested->is_string()) throw AssetError(file, "/template", "expected a template path");
        auto base = assets.LoadTemplate(nested->get<std::string>());
        // The nested template goes first: if it lists A and this node lists B, the result is A, B.
        // Types that occur in both are listed twice.
        CollectRootTypes(base->data().root, base->path(), assets, depth + 1, out);
    }
    auto comps = node.find("components");
    if (comps == node.end()) return;
    if (!comps->is_array())
        throw AssetError(file, "/components", "expected an array of components");
    for (std::size_t i = 0; i < comps->size(); ++i) {
        const auto& c = (*comps)[i];
        // An entry that is no object gets end() here, and the test below checks for that before it
        // looks at `type`.
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string())
            throw AssetError(file, "/components/" + std::to_string(i),
                             "missing required field 'type'");
        out.push_back(type->get<std::string>());
    }
}
}  // namespace

std::vector<std::string> RootComponentTypes(const Template& t, AssetDatabase& assets) {
    std::vector<std::string> out;
    CollectRootTypes(t.data().root, t.path(), assets, 0, out);
    return out;
}

bool RootActive(const Template& t, AssetDatabase& assets) {
    const nlohmann::json* node = &t.data().root;
    std::string file = t.path();
    // Keeps the nested template alive while `node` points into its JSON.
    std::shared_ptr<Template> base;
    for (int depth = 0;; ++depth) {
        if (depth > 32)
            throw AssetError(file, "", "templates nest too deep (does a template include itself?)");
        // The outermost "active" wins: a template that sets false stays off even if the one it
        // nests says true. When none in the chain sets it, the root is active.
        if (auto active = node->find("active"); active != node->end()) {
            if (!active->is_boolean()) throw AssetError(file, "/active", "expected true or false");
            return active->get<bool>();
        }
        auto nested = node->find("template");
        if (nested == node->end()) return true;
        if (!nested->is_string()) throw AssetError(file, "/template", "expected a template path");
        // The path is copied and the load finished before the assignment lets go of the previous
        // template, which `node` and `nested` may point into. `node` must then be moved on at
        // once.
        base = assets.LoadTemplate(nested->get<std::string>());
        node = &base->data().root;
        file = base->path();
    }
}

std::string TemplateRef::path() const {
    return template_ ? template_->path() : std::string();
}

void VisitField(Fields& f, TemplateRef& ref) {
    if (std::shared_ptr<void> known; f.RecallAsset(known)) {
        // The cast relies on the recalled asset being a Template, the type noted at the end of
        // this function.
        ref = TemplateRef(std::static_pointer_cast<Template>(std::move(known)));
        return;
    }
    std::string path = ref.path();
    f.AssetPath(path, "template:");
    if (!f.loading()) return;
    if (path.empty()) {
        ref = {};
    } else {
        if (!f.assets()) f.Fail("template references need an asset database");
        ref = TemplateRef(f.assets()->LoadTemplate(path));
    }
    // An empty path is noted too, as a null asset.
    f.NoteAsset(ref.shared());
}

}  // namespace engine
