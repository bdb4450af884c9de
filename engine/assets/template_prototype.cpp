// PrototypeNode: compiling a template's JSON into the prototype its builds use.
#include "engine/assets/template_prototype.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/template.h"
#include "engine/core/layers.h"

namespace engine {

using nlohmann::json;

namespace {

// Each step into a child or into a base template adds one level, so both kinds of recursion share
// this bound. Depth 0 is the outermost node; depth 32 still compiles and 33 is an error.
constexpr int kMaxNesting = 32;

// The value of an optional member, read (and checked) like any designer field.
template <class T>
std::optional<T> Member(JsonReader& r, const char* key) {
    // An absent key must stay distinct from a given value such as false or an empty name: a build
    // applies only what is present and leaves the base template's value alone otherwise.
    if (!r.Enter(key, false)) return std::nullopt;
    T value{};
    r.Visit(value);
    r.Leave();
    return value;
}

// Never returns a negative number, because PrototypeNode::layer uses -1 for "none given".
int LayerOf(const json& layer, const std::string& file, const std::string& pointer) {
    if (layer.is_string()) {
        const int found = Layers::NameToLayer(layer.get<std::string>());
        if (found < 0)
            throw AssetError(file, PointerJoin(pointer, "layer"),
                             "no layer named '" + layer.get<std::string>() + "'");
        return found;
    }
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and
    // falls through to the error below.
    if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() <= 31)
        return layer.get<int>();
    throw AssetError(file, PointerJoin(pointer, "layer"), "expected a layer name or a number 0..31");
}

// A single number scales all axes alike, so 2 becomes {2, 2, 2}; any other value is read as a
// Vec3.
Vec3 ScaleOf(const json& scale, const std::string& file, const std::string& pointer,
             AssetDatabase& assets) {
    if (scale.is_number()) {
        const float s = scale.get<float>();
        return {s, s, s};
    }
    JsonReader sr(scale, file, PointerJoin(pointer, "scale"), &assets);
    Vec3 s;
    sr.Value(s);
    return s;
}

void CompileComponents(const json& list, const std::string& file, const std::string& pointer,
                       PrototypeNode& out) {
    const std::string cptr = PointerJoin(pointer, "components");
    if (!list.is_array()) throw AssetError(file, cptr, "expected an array of components");
    out.components.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& cn = list[i];
        std::string p = PointerJoin(cptr, std::to_string(i));
        if (!cn.is_object())
            throw AssetError(file, p, "expected a component object with a \"type\"");
        auto t = cn.find("type");
        if (t == cn.end() || !t->is_string())
            throw AssetError(file, p, "missing required field 'type'");
        // The type name is looked up once, here. The prototype keeps the entry's address, so the
        // registry must leave its entries in place while prototypes exist.
        const auto* entry = ComponentRegistry::Global().Find(t->get<std::string>());
        if (!entry)
            throw AssetError(file, PointerJoin(p, "type"),
                             "unknown component type '" + t->get<std::string>() + "'");
        // Stays empty when the key is absent; Finish then makes no SetEnabled call.
        std::optional<bool> enabled;
        if (auto e = cn.find("enabled"); e != cn.end()) {
            if (!e->is_boolean())
                throw AssetError(file, PointerJoin(p, "enabled"), "expected true or false");
            enabled = e->get<bool>();
        }
        // The file and pointer are stored because field and reference errors surface later, during
        // a build, and still have to name their place in the JSON. `p` is moved only here, after
        // its last use in a message.
        out.components.push_back({entry, &cn, file, std::move(p), enabled, {}});
    }
}

// The compiled root of `t`, compiled on first use.
const PrototypeNode& CompiledRoot(const Template& t, AssetDatabase& assets, int depth) {
    const Template::Data& data = t.data();
    // The cache is filled only after compiling succeeds, so a malformed template throws again on
    // the next request. A template that includes itself finds the cache still empty at each level
    // and recurses until the depth check stops it.
    if (!data.prototype)
        data.prototype =
            std::make_unique<PrototypeNode>(CompilePrototype(data.root, t.path(), "", assets, depth));
    return *data.prototype;
}

}  // namespace

PrototypeNode CompilePrototype(const json& node, const std::string& file,
                               const std::string& pointer, AssetDatabase& assets, int depth) {
    if (depth > kMaxNesting)
        throw AssetError(file, pointer,
                         "templates nest too deep (does a template include itself?)");
    if (!node.is_object())
        throw AssetError(file, pointer, "expected an object describing a scene object");
    PrototypeNode out;
    if (auto it = node.find("template"); it != node.end()) {
        if (!it->is_string())
            throw AssetError(file, PointerJoin(pointer, "template"), "expected a template path");
        out.base = assets.LoadTemplate(it->get<std::string>());
        // Points into the base template's own cache, which `base` keeps alive. The base's
        // components and children are not copied, so this node's lists hold just what it adds.
        out.baseNode = &CompiledRoot(*out.base, assets, depth + 1);
    }

    JsonReader r(node, file, pointer, &assets);
    r.BeginObject();
    r.IgnoreKeys({"template", "components", "children", "layer", "scale"});
    out.name = Member<std::string>(r, "name");
    out.tag = Member<std::string>(r, "tag");
    out.active = Member<bool>(r, "active");
    if (auto it = node.find("layer"); it != node.end()) out.layer = LayerOf(*it, file, pointer);
    out.position = Member<Vec3>(r, "position");
    out.rotation = Member<Quat>(r, "rotation");
    if (auto it = node.find("scale"); it != node.end())
        out.scale = ScaleOf(*it, file, pointer, assets);
    r.EndObject();

    if (auto it = node.find("components"); it != node.end())
        CompileComponents(*it, file, pointer, out);
    if (auto it = node.find("children"); it != node.end()) {
        const std::string chptr = PointerJoin(pointer, "children");
        if (!it->is_array()) throw AssetError(file, chptr, "expected an array of child objects");
        out.children.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
            out.children.push_back(CompilePrototype((*it)[i], file,
                                                    PointerJoin(chptr, std::to_string(i)), assets,
                                                    depth + 1));
    }
    return out;
}

// Nesting is counted from the requested template, and the result refers to the prototype cached
// inside `t`.
const PrototypeNode& TemplatePrototype(const Template& t, AssetDatabase& assets) {
    return CompiledRoot(t, assets, 0);
}

}  // namespace engine
