// PrototypeNode: a template (or a scene file's object) parsed once into what building it takes —
// the object's overrides, its components' registry entries and recorded fields, its children and
// the compiled template it is based on — so that instantiating reads no JSON. Every mistake of
// the structure is found here, with the same errors a build would give; component fields are
// read from JSON at the first build and recorded (field_tape.h). Internal to the assets module.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_tape.h"
#include "engine/assets/json_fields.h"
#include "engine/assets/template.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class AssetDatabase;

struct PrototypeComponent {
    const ComponentRegistry::Entry* entry;
    const nlohmann::json* node;  // kept alive by the template or scene document
    std::string file;
    std::string pointer;
    std::optional<bool> enabled;
    mutable FieldTape tape;  // recorded by the first build that reads the fields
};

struct PrototypeNode {
    // "template": the compiled root of the template this node is based on, and its owner.
    std::shared_ptr<Template> base;
    const PrototypeNode* baseNode = nullptr;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    int layer = -1;  // none given
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<PrototypeComponent> components;
    std::vector<PrototypeNode> children;
};

struct Template::Data {
    nlohmann::json root;
    mutable std::unique_ptr<PrototypeNode> prototype;  // compiled at the first build
};

// The template's compiled root, compiled on first use (an AssetError if it is malformed).
const PrototypeNode& TemplatePrototype(const Template& t, AssetDatabase& assets);

// Compiles `node` (of `file`, at `pointer`); `depth` counts nesting so that a template that
// includes itself is an error rather than endless.
PrototypeNode CompilePrototype(const nlohmann::json& node, const std::string& file,
                               const std::string& pointer, AssetDatabase& assets, int depth);

}  // namespace engine
