#include "engine/assets/tree_builder.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr int kMaxNesting = 32;
}

SceneObject* TreeBuilder::AddRoot(const json& node, const std::string& file,
                                  const std::string& pointer, SceneObject* parent) {
    // Recorded before building so that a failure halfway can still remove the root.
    roots_.push_back({Ref<SceneObject>(), true});
    const std::size_t index = roots_.size() - 1;
    bool active = true;
    SceneObject* root = BuildNode(node, file, pointer, parent, 0, true, &active);
    roots_[index].active = active;
    return root;
}

SceneObject* TreeBuilder::BuildNode(const json& node, const std::string& file,
                                    const std::string& pointer, SceneObject* parent, int depth,
                                    bool buildRoot, bool* activeOut) {
    if (depth > kMaxNesting)
        throw AssetError(file, pointer,
                         "templates nest too deep (does a template include itself?)");
    if (!node.is_object())
        throw AssetError(file, pointer, "expected an object describing a scene object");
    SceneObject* obj;
    auto nestedIt = node.find("template");
    if (nestedIt != node.end()) {
        if (!nestedIt->is_string())
            throw AssetError(file, PointerJoin(pointer, "template"), "expected a template path");
        std::shared_ptr<Template> nested = assets_.LoadTemplate(nestedIt->get<std::string>());
        nested_.push_back(nested);
        obj = BuildNode(nested->data().root, nested->path(), "", parent, depth + 1, buildRoot,
                        activeOut);
    } else {
        // The build root stays off until every field is set and every reference resolved.
        obj = engine_.CreateObject("GameObject", parent, !buildRoot);
        if (buildRoot) roots_.back().object = obj;
    }
    ApplyNode(*obj, node, file, pointer, depth, buildRoot, activeOut);
    return obj;
}

void TreeBuilder::ApplyNode(SceneObject& obj, const json& node, const std::string& file,
                            const std::string& pointer, int depth, bool isRoot, bool* activeOut) {
    JsonReader r(node, file, pointer, &assets_);
    r.BeginObject();
    r.IgnoreKeys({"template", "components", "children", "layer", "scale"});

    std::string name = obj.name();
    r("name", name);
    obj.SetName(name);
    std::string tag = obj.tag();
    r("tag", tag);
    obj.SetTag(tag);

    bool active = isRoot ? *activeOut : obj.activeSelf();
    r("active", active);
    if (isRoot) {
        *activeOut = active;  // the build root stays off until every field is set
    } else {
        obj.SetActive(active);
    }

    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        if (it->is_string()) {
            layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0)
                throw AssetError(file, PointerJoin(pointer, "layer"),
                                 "no layer named '" + it->get<std::string>() + "'");
        } else if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 31) {
            layer = it->get<int>();
        } else {
            throw AssetError(file, PointerJoin(pointer, "layer"),
                             "expected a layer name or a number 0..31");
        }
        obj.SetLayer(layer);
    }

    Vec3 position = obj.localPosition();
    r("position", position);
    obj.SetLocalPosition(position);
    Quat rotation = obj.localRotation();
    r("rotation", rotation);
    obj.SetLocalRotation(rotation);
    if (auto it = node.find("scale"); it != node.end()) {
        if (it->is_number()) {
            float s = it->get<float>();
            obj.SetLocalScale({s, s, s});
        } else {
            JsonReader sr(*it, file, PointerJoin(pointer, "scale"), &assets_);
            Vec3 s;
            sr.Value(s);
            obj.SetLocalScale(s);
        }
    }
    r.EndObject();

    if (auto it = node.find("components"); it != node.end()) {
        std::string cptr = PointerJoin(pointer, "components");
        if (!it->is_array()) throw AssetError(file, cptr, "expected an array of components");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& cn = (*it)[i];
            std::string p = PointerJoin(cptr, std::to_string(i));
            if (!cn.is_object())
                throw AssetError(file, p, "expected a component object with a \"type\"");
            auto t = cn.find("type");
            if (t == cn.end() || !t->is_string())
                throw AssetError(file, p, "missing required field 'type'");
            const auto* entry = ComponentRegistry::Global().Find(t->get<std::string>());
            if (!entry)
                throw AssetError(file, PointerJoin(p, "type"),
                                 "unknown component type '" + t->get<std::string>() + "'");
            Component* c = obj.AddComponent(entry->make(), entry->hookMask);
            components_.push_back({c, &cn, file, p, &obj});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        std::string chptr = PointerJoin(pointer, "children");
        if (!it->is_array()) throw AssetError(file, chptr, "expected an array of child objects");
        for (std::size_t i = 0; i < it->size(); ++i)
            BuildNode((*it)[i], file, PointerJoin(chptr, std::to_string(i)), &obj, depth + 1, false,
                      nullptr);
    }
}

void TreeBuilder::Finish(bool leaveInactive) {
    for (PendingComponent& pc : components_) {
        JsonReader r(*pc.node, pc.file, pc.pointer, &assets_, &refs_, pc.object);
        r.BeginObject();
        r.IgnoreKeys({"type", "enabled"});
        pc.component->Describe(r);
        r.EndObject();
        if (auto e = pc.node->find("enabled"); e != pc.node->end()) {
            if (!e->is_boolean())
                throw AssetError(pc.file, PointerJoin(pc.pointer, "enabled"),
                                 "expected true or false");
            pc.component->SetEnabled(e->get<bool>());
        }
    }
    for (PendingRef& ref : refs_) ResolveRef(ref);
    components_.clear();
    refs_.clear();
    if (leaveInactive) return;
    for (BuiltRoot& r : roots_)
        if (SceneObject* o = r.object.Get(); o && r.active) o->SetActive(true);
}

void TreeBuilder::ResolveRef(PendingRef& ref) {
    std::string_view path = ref.path;
    std::string_view objectPath = path, componentType;
    if (auto hash = path.find('#'); hash != std::string_view::npos) {
        objectPath = path.substr(0, hash);
        componentType = path.substr(hash + 1);
        if (componentType.empty())
            throw AssetError(ref.file, ref.pointer,
                             "empty component type after '#' in \"" + ref.path + "\"");
    }
    SceneObject* target;
    if (!objectPath.empty() && objectPath.front() == '/') {
        target = engine_.FindObject(objectPath);
    } else {
        target = objectPath.empty() ? ref.from : ref.from->Find(objectPath);
    }
    if (!target)
        throw AssetError(
            ref.file, ref.pointer,
            "no object at \"" + std::string(objectPath) + "\" for reference \"" + ref.path + "\"");
    std::string error = ref.bind(target, componentType);
    if (!error.empty())
        throw AssetError(ref.file, ref.pointer, "reference \"" + ref.path + "\": " + error);
}

void TreeBuilder::Abort() {
    for (BuiltRoot& r : roots_)
        if (SceneObject* o = r.object.Get()) engine_.DestroyImmediate(o);
    roots_.clear();
    components_.clear();
    refs_.clear();
}

}  // namespace engine
