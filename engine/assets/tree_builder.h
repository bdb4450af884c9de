// Builds object trees from template and scene JSON. Internal to the assets module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/json_fields.h"
#include "engine/assets/template.h"

namespace engine {

class AssetDatabase;
class Component;
class Engine;
class Template;

struct Template::Data {
    nlohmann::json root;
};

class TreeBuilder {
  public:
    TreeBuilder(Engine& engine, AssetDatabase& assets) : engine_(engine), assets_(assets) {}

    // Phase 1: objects and components, all switched off for now. Returns the new root.
    SceneObject* AddRoot(const nlohmann::json& node, const std::string& file,
                         const std::string& pointer, SceneObject* parent);
    // Phases 2 to 4: component fields, references, then activation of the roots that want it.
    void Finish(bool leaveInactive);
    // Removes everything built so far (nothing of it has run yet).
    void Abort();

  private:
    struct PendingComponent {
        Component* component;
        const nlohmann::json* node;
        std::string file;
        std::string pointer;
        SceneObject* object;
    };
    struct BuiltRoot {
        Ref<SceneObject> object;
        bool active;
    };
    SceneObject* BuildNode(const nlohmann::json& node, const std::string& file,
                           const std::string& pointer, SceneObject* parent, int depth,
                           bool buildRoot, bool* activeOut);
    void ApplyNode(SceneObject& obj, const nlohmann::json& node, const std::string& file,
                   const std::string& pointer, int depth, bool isRoot, bool* activeOut);
    void ResolveRef(PendingRef& ref);

    Engine& engine_;
    AssetDatabase& assets_;
    std::vector<BuiltRoot> roots_;
    std::vector<PendingComponent> components_;
    std::vector<PendingRef> refs_;
    std::vector<std::shared_ptr<Template>> nested_;
};

}  // namespace engine
