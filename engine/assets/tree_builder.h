// Builds object trees from compiled templates and scene objects. Internal to the assets module.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/field_tape.h"
#include "engine/assets/instance_pool.h"
#include "engine/assets/template_prototype.h"

namespace engine {

class AssetDatabase;
class Component;
class Engine;

class TreeBuilder {
  public:
    TreeBuilder(Engine& engine, AssetDatabase& assets);
    ~TreeBuilder();
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // Phase 1: objects and components, all switched off for now. Returns the new root. `node`
    // must outlive Finish. With `kept`, the objects and components are made in that tree.
    SceneObject* AddRoot(const PrototypeNode& node, SceneObject* parent, KeptTree* kept = nullptr);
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
    // A build's working lists. Builds nest (an Awake may instantiate), so each takes a set of
    // its own from a shared stock that keeps their capacity for later builds.
    struct Lists {
        std::vector<BuiltRoot> roots;
        std::vector<PendingComponent> components;
        std::vector<BoundRef> refs;
    };
    static std::vector<std::unique_ptr<Lists>>& Stock();
    static std::unique_ptr<Lists> TakeLists();
    SceneObject* BuildNode(const PrototypeNode& node, SceneObject* parent, bool buildRoot,
                           bool* activeOut);
    void ApplyNode(SceneObject& obj, const PrototypeNode& node, bool isRoot, bool* activeOut);
    SceneObject* NewObject(SceneObject* parent, bool active);
    Component* NewComponent(SceneObject& obj, const PrototypeComponent& pc);
    void ReadFields(const PendingComponent& pc);
    void ResolveRef(BoundRef& ref);

    Engine& engine_;
    AssetDatabase& assets_;
    std::unique_ptr<Lists> lists_;
    std::vector<BuiltRoot>& roots_;
    std::vector<PendingComponent>& components_;
    std::vector<BoundRef>& refs_;
    KeptTree* kept_ = nullptr;
};

}  // namespace engine
