// InstancePool: the kept trees of one template's destroyed instances, per engine. An instance
// made with InstantiateOptions::recycle goes here when it is destroyed — after every hook has
// run and every reference to it has gone dead, exactly as a freed instance — if its tree still
// has the template's shape (the same objects and component types; nothing added, removed or
// moved). The next such instance is built in it: each object starts a new life with a new
// handle (SceneObject::Revive); each component either was reset to a new one's state when its
// tree was kept, keeping the memory of its strings and lists (ComponentRegistry::Entry::reset),
// and starts a new life (Component::Revive), or, for a type that cannot be assigned, is made anew
// in its old memory. Fields, references and activation then follow as in any build. So a kept
// instance behaves as a new one, and building it allocates nothing that the first build's memory
// does not already hold.
// Internal to the assets module.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/system.h"

namespace engine {

class Component;
class Template;
struct PrototypeNode;

// A kept component: the start of its whole object's memory, which the registry's makeAt builds
// in, and its type's reset. With a reset the component stays alive between lives; without one
// only its memory is kept.
struct KeptComponent {
    void* memory;
    Component* component;
    void (*reset)(Component&);
};

// One kept tree, with its objects and its components in the order a build makes them.
struct KeptTree {
    std::unique_ptr<SceneObject> root;
    std::vector<SceneObject*> objects;
    std::vector<KeptComponent> components;
    std::size_t nextObject = 0;
    std::size_t nextComponent = 0;
};

class InstancePool final : public ObjectRecycler {
  public:
    InstancePool(std::shared_ptr<const Template> owner, const PrototypeNode& prototype);
    ~InstancePool() override;

    const Template* owner() const { return owner_.get(); }
    bool Recycle(std::unique_ptr<SceneObject>& root) override;
    // An instance destroyed with a tree it was built into (a scene or a parent going): its
    // record is freed, so that a pool whose instances go that way does not gather records.
    void Dropped() override;
    // The tree kept last, or null when none is.
    std::unique_ptr<KeptTree> Take();
    // After a build from `tree`: what it did not use is freed, the record is kept for reuse.
    void Release(std::unique_ptr<KeptTree> tree);
    // After a build from nothing: a record for the new instance's tree, made with the build's
    // allocations so that keeping the tree when it is destroyed allocates nothing. With the
    // records that Release keeps, there is one for every live instance.
    void AddRecord();
    // Records made and not yet freed: one per live or kept instance.
    std::size_t records() const { return records_; }

  private:
    std::shared_ptr<const Template> owner_;
    const PrototypeNode& prototype_;
    // A build's objects and components, for the size of a new tree's lists.
    std::size_t objectCount_ = 0, componentCount_ = 0;
    std::vector<std::unique_ptr<KeptTree>> kept_;
    std::vector<std::unique_ptr<KeptTree>> spare_;
    std::size_t records_ = 0;  // kept trees' records made so far, kept or spare
};

// The engine's instance pools, one per template that asked for one.
class InstancePools final : public EngineSystem {
  public:
    InstancePool& For(const Template& t, const PrototypeNode& prototype);

  private:
    std::vector<std::unique_ptr<InstancePool>> pools_;
};

}  // namespace engine
