// SceneObject: a node of the scene tree with a transform, ordered children and ordered
// components. Children and components are owned by their object; root objects by the Engine.
// Component is only declared here: the many files that place, move or look up objects do not
// recompile when the component base changes. Adding or looking up a component type needs that
// type's definition, which brings the base with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/matrix4.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class Component;
class Engine;
template <class T>
constexpr uint32_t HookMaskOf();
class SceneObject;

// Takes the tree of a destroyed instance to build a later instance from (instance_pool.h): by
// then every hook of the tree has run and its handles are dead. Returns false to leave the tree
// to be freed.
class ObjectRecycler {
  public:
    virtual ~ObjectRecycler() = default;
    virtual bool Recycle(std::unique_ptr<SceneObject>& root) = 0;
    // An instance is destroyed inside another object's tree, so it is never offered back.
    virtual void Dropped() {}
};

class SceneObject final : public Object {
  public:
    ~SceneObject() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    // Assigned in place, so that a kept object renamed as before allocates nothing.
    void SetName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_.assign(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switching off runs OnDisable at once and ends the routines of its components;
    // switching on runs Awake (first time) and OnEnable in hierarchy order.
    void SetActive(bool value);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t i) const { return children_[i].get(); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Null parent makes it a root. keepWorld keeps the world position, rotation and scale.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    // A descendant by a path of names ("Model/Center"); null when absent.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    SceneObject* Root();

    // Transform: local values and their world equivalents through the parents. The world values
    // are cached and recomputed only after the object or one of its parents changed.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        TransformChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        TransformChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        TransformChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat world);
    Vec3 lossyScale() const { return World().scale; }
    // Local to world: TRS of the world position, rotation and scale.
    const Matrix4& localToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    // Differs from any value read before whenever the world transform may have changed since
    // (the object's own or a parent's), so caches of world-space data know when to refresh.
    uint32_t transformVersion() const {
        World();
        return transformVersion_;
    }

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), HookMaskOf<T>());
        return raw;
    }
    // Takes a component made elsewhere (the component registry's factories).
    Component* AddComponent(std::unique_ptr<Component> c, uint32_t hookMask);
    std::size_t ComponentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t i) const { return components_[i].get(); }

    // Lookups work for concrete classes and for interfaces alike.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Self first, then upwards.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Depth-first pre-order: self, then children in order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    bool destroyQueued() const { return destroyQueued_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // Kept objects: once destroyed, this root's tree goes to `recycler` instead of being freed.
    void SetRecycler(ObjectRecycler* recycler) { recycler_ = recycler; }
    // Whether an ancestor is the root of a kept tree. Destroying this object alone would change
    // that tree's shape, and a tree of another shape is freed rather than kept.
    bool InsideKeptTree() const;
    // A kept object starts a new life as a new object would: a new handle, the default name,
    // tag, layer, flags and transform, switched on or off. Its children stay linked; its
    // components were emptied out by the recycler. A root is linked into its parent first
    // (Engine::AdoptKept).
    void Revive(bool active);
    // Removes the components without running anything (the recycler has run their destructors
    // and keeps their memory).
    void ReleaseComponents();

  private:
    friend class Engine;
    friend class Component;
    SceneObject(Engine& engine, std::string name);

    Component* Attach(std::unique_ptr<Component> c, uint32_t hookMask);
    void RefreshActiveInHierarchy();

    struct WorldTransform {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const WorldTransform& World() const {
        if (worldDirty_) UpdateWorld();
        return world_;
    }
    void UpdateWorld() const;
    // Marks the world values of this object and its subtree stale. A stale object's descendants
    // are all stale too, so the walk stops at one that already is.
    void TransformChanged();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable WorldTransform world_;
    mutable Matrix4 matrix_;
    mutable bool worldDirty_ = true;
    mutable bool matrixDirty_ = true;
    uint32_t transformVersion_ = 0;
    ObjectRecycler* recycler_ = nullptr;
};

}  // namespace engine
