// Builds object trees from compiled templates and scene objects. Internal to the assets module.
#pragma once

#include <vector>

#include "engine/assets/field_tape.h"
#include "engine/assets/template_prototype.h"

namespace engine {

class AssetDatabase;
class Component;
class Engine;

class TreeBuilder {
  public:
    TreeBuilder(Engine& engine, AssetDatabase& assets) : engine_(engine), assets_(assets) {}

    // Phase 1: objects and components, all switched off for now. Returns the new root. `node`
    // must outlive Finish.
    SceneObject* AddRoot(const PrototypeNode& node, SceneObject* parent);
    // Phases 2 to 4: component fields, references, then activation of the roots that want it.
    void Finish(bool leaveInactive);
    // Removes everything built so far (nothing of it has run yet).
    void Abort();

  private:
    struct PendingComponent {
        Component* component;
        const PrototypeComponent* prototype;
        SceneObject* object;
    };
    struct BuiltRoot {
        Ref<SceneObject> object;
        bool active;
    };
    SceneObject* BuildNode(const PrototypeNode& node, SceneObject* parent, bool buildRoot,
                           bool* activeOut);
    void ApplyNode(SceneObject& obj, const PrototypeNode& node, bool isRoot, bool* activeOut);
    void ReadFields(const PendingComponent& pc);
    void ResolveRef(BoundRef& ref);

    Engine& engine_;
    AssetDatabase& assets_;
    std::vector<BuiltRoot> roots_;
    std::vector<PendingComponent> components_;
    std::vector<BoundRef> refs_;
};

}  // namespace engine
