// InstancePool: keeping destroyed instances' trees and handing them to later builds.
#include "engine/assets/instance_pool.h"

#include <new>
#include <typeindex>

#include "engine/assets/template.h"
#include "engine/assets/template_prototype.h"
#include "engine/core/component.h"

namespace engine {

namespace {

// The objects and components of a build of `node`, in its order (tree_builder.cpp): the object
// when its innermost base makes it, then each node's components and children. False when the
// tree no longer has the node's shape.
struct Cursor {
    std::size_t components = 0;
    std::size_t children = 0;
};

bool Walk(const PrototypeNode& node, SceneObject& obj, Cursor& at, KeptTree& tree) {
    if (node.baseNode) {
        if (!Walk(*node.baseNode, obj, at, tree)) return false;
    } else {
        tree.objects.push_back(&obj);
    }
    for (const PrototypeComponent& pc : node.components) {
        if (at.components >= obj.ComponentCount()) return false;
        Component* c = obj.GetComponentAt(at.components++);
        if (std::type_index(typeid(*c)) != pc.entry->type) return false;
        tree.components.push_back({dynamic_cast<void*>(c), c, pc.entry->reset});
    }
    for (const PrototypeNode& child : node.children) {
        if (at.children >= obj.ChildCount()) return false;
        SceneObject& ch = *obj.GetChild(at.children++);
        Cursor inner;
        if (!Walk(child, ch, inner, tree) || inner.components != ch.ComponentCount() ||
            inner.children != ch.ChildCount())
            return false;
    }
    return true;
}

// Resets the components that stay alive and runs the others' destructors, keeping their memory,
// in reverse build order (children before their parents, as freeing the tree would).
void EmptyOut(KeptTree& tree) {
    for (auto k = tree.components.rbegin(); k != tree.components.rend(); ++k) {
        if (k->reset) {
            k->reset(*k->component);
        } else {
            k->component->~Component();
        }
    }
    for (SceneObject* obj : tree.objects) obj->ReleaseComponents();
}

void FreeUnused(KeptTree& tree) {
    for (std::size_t i = tree.nextComponent; i < tree.components.size(); ++i) {
        const KeptComponent& k = tree.components[i];
        if (k.reset) {
            delete k.component;
        } else {
            ::operator delete(k.memory);
        }
    }
    tree.root.reset();
    tree.objects.clear();
    tree.components.clear();
    tree.nextObject = tree.nextComponent = 0;
}

// How many objects and components a build of `node` makes.
void Count(const PrototypeNode& node, std::size_t& objects, std::size_t& components) {
    if (node.baseNode) {
        Count(*node.baseNode, objects, components);
    } else {
        ++objects;
    }
    components += node.components.size();
    for (const PrototypeNode& child : node.children) Count(child, objects, components);
}

}  // namespace

InstancePool::InstancePool(std::shared_ptr<const Template> owner, const PrototypeNode& prototype)
    : owner_(std::move(owner)), prototype_(prototype) {
    Count(prototype, objectCount_, componentCount_);
}

InstancePool::~InstancePool() {
    for (auto& tree : kept_)
        if (tree) FreeUnused(*tree);
}

bool InstancePool::Recycle(std::unique_ptr<SceneObject>& root) {
    if (spare_.empty()) AddRecord();  // every build adds or releases one; this keeps it so
    std::unique_ptr<KeptTree> tree = std::move(spare_.back());
    spare_.pop_back();
    Cursor at;
    if (!Walk(prototype_, *root, at, *tree) || at.components != root->ComponentCount() ||
        at.children != root->ChildCount()) {
        // The instance is gone and its tree is not kept: its record goes with it, so that the
        // records stay one per live or kept instance however often trees change shape.
        --records_;
        return false;
    }
    EmptyOut(*tree);
    tree->root = std::move(root);
    kept_.push_back(std::move(tree));
    return true;
}

void InstancePool::Dropped() {
    if (spare_.empty()) return;
    spare_.pop_back();
    --records_;
}

std::unique_ptr<KeptTree> InstancePool::Take() {
    if (kept_.empty()) return nullptr;
    std::unique_ptr<KeptTree> tree = std::move(kept_.back());
    kept_.pop_back();
    return tree;
}

void InstancePool::Release(std::unique_ptr<KeptTree> tree) {
    FreeUnused(*tree);
    spare_.push_back(std::move(tree));
}

void InstancePool::AddRecord() {
    auto tree = std::make_unique<KeptTree>();
    tree->objects.reserve(objectCount_);
    tree->components.reserve(componentCount_);
    // Either list can come to hold every record: moving them to and fro allocates nothing.
    if (++records_ > spare_.capacity()) {
        kept_.reserve(2 * records_);
        spare_.reserve(2 * records_);
    }
    spare_.push_back(std::move(tree));
}

InstancePool& InstancePools::For(const Template& t, const PrototypeNode& prototype) {
    for (auto& pool : pools_)
        if (pool->owner() == &t) return *pool;
    pools_.push_back(std::make_unique<InstancePool>(t.shared_from_this(), prototype));
    return *pools_.back();
}

}  // namespace engine
