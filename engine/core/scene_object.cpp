/*
 * Keeps the scene tree, its active flags and its cached transforms in step with each other. Local
 * transform values are the source: setters mark the subtree stale, and world values are rebuilt
 * through the parents when next read. Each node is owned by its parent's list or, for a root, by
 * the engine's, so reordering and reparenting move the owning pointer between places. Changes of
 * activity are found by comparing the state before and after, and the engine then handles the
 * affected tree.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

// Left to the member order, components_ would be destroyed first, as it is declared after
// children_; hence the explicit clearing.
SceneObject::~SceneObject() {
    // Children go first so that no child outlives the components it may point at.
    children_.clear();
    components_.clear();
}

void SceneObject::ReleaseComponents() {
    // release() gives up each pointer without deleting it, so the clear below destroys nothing.
    for (auto& c : components_) (void)c.release();
    components_.clear();
}

void SceneObject::Revive(bool active) {
    Object::Revive();
    name_ = "GameObject";
    tag_ = "Untagged";
    layer_ = 0;
    activeSelf_ = active;
    destroyQueued_ = false;
    dontDestroyOnLoad_ = false;
    localPosition_ = {};
    localRotation_ = {};
    localScale_ = {1, 1, 1};
    worldDirty_ = true;
    matrixDirty_ = true;
    // The version goes on from its old value instead of restarting, so a cache filled during the
    // earlier life sees a difference.
    ++transformVersion_;
    recycler_ = nullptr;
    // Reads the parent's flag, so a kept tree has to be revived from the top down.
    RefreshActiveInHierarchy();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw OutOfRangeError("layer " + std::to_string(layer) + " is not in 0..31");
    layer_ = layer;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool wasActive = activeInHierarchy_;
    activeSelf_ = value;
    // Under an inactive parent both states are false, so only activeSelf_ changes and no tree is
    // walked.
    bool nowActive = value && (parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive && !nowActive) engine_->DeactivateTree(*this);
    if (!wasActive && nowActive) engine_->ActivateTree(*this);
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    std::size_t from = SiblingIndex();
    // The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C
    // A D. Larger values mean last.
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    // Starts at the object itself, which therefore counts as its own child; SetParent relies on
    // this to refuse an object as its own parent.
    for (const SceneObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::InsideKeptTree() const {
    // Starts at the parent, so the root of a kept tree is not inside its own tree.
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p->recycler_) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this))
        throw InvalidOperationError("cannot parent '" + name_ + "' under its own descendant '" +
                                    newParent->name_ + "'");
    // Read before relinking, since afterwards these would be computed through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = activeInHierarchy_;

    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // `self` owns the object while it is in neither list; without it, erasing the entry would
    // destroy the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : engine_->roots_).push_back(std::move(self));
    // The reads above left this object's cache fresh, so the call does not stop early and marks
    // the subtree.
    TransformChanged();
    if (newParent && dontDestroyOnLoad_) dontDestroyOnLoad_ = false;

    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. On an axis where the
        // parent's scale is 0 the world value is stored as it is.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    bool nowActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive && !nowActive) engine_->DeactivateTree(*this);
    // An object already queued for destruction is not switched on by a move to an active parent.
    if (!wasActive && nowActive && !destroyQueued_) engine_->ActivateTree(*this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    // An empty path returns the object itself, and ".." above a root gives null. The first child
    // of a matching name is taken without backtracking: if only the second of two "Model" children
    // has a "Center", "Model/Center" gives null.
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

void SceneObject::UpdateWorld() const {
    // The same arithmetic as placing a point through the parent, so cached and fresh values agree.
    if (parent_) {
        const WorldTransform& p = parent_->World();
        // With the parent at x = 10, unrotated and scaled by 2, a local x of 1 lands at 12.
        world_.position = p.position + p.rotation * Vec3::Scale(p.scale, localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = Vec3::Scale(p.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldDirty_ = false;
}

void SceneObject::TransformChanged() {
    // Changes made while stale do not move the version again, which is why transformVersion()
    // refreshes the world values before reading it.
    if (worldDirty_) return;
    worldDirty_ = true;
    matrixDirty_ = true;
    ++transformVersion_;
    for (auto& ch : children_) ch->TransformChanged();
}

const Matrix4& SceneObject::localToWorldMatrix() const {
    // The matrix has its own flag because reading position() refreshes the world values without
    // rebuilding the matrix.
    if (matrixDirty_ || worldDirty_) {
        const WorldTransform& w = World();
        matrix_ = Matrix4::TRS(w.position, w.rotation, w.scale);
        matrixDirty_ = false;
    }
    return matrix_;
}

void SceneObject::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(Quat world) {
    // Normalizing keeps rounding in the product from pulling the stored rotation away from unit
    // length.
    SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    const WorldTransform& w = World();
    return w.position + w.rotation * Vec3::Scale(w.scale, local);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse order: position, rotation, then scale. An axis scaled to 0
    // cannot be inverted and yields 0.
    Vec3 d = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c, uint32_t hookMask) {
    return Attach(std::move(c), hookMask);
}

Component* SceneObject::Attach(std::unique_ptr<Component> c, uint32_t hookMask) {
    Component* raw = c.get();
    // The owner and mask are set before the engine is told, so OnAttached sees a component that
    // already knows its object.
    raw->owner_ = this;
    raw->hookMask_ = hookMask;
    components_.push_back(std::move(c));
    engine_->OnAttached(*raw);
    return raw;
}

void SceneObject::RefreshActiveInHierarchy() {
    // Updates this object only; its children keep their flags until they are refreshed themselves.
    activeInHierarchy_ = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
}

}  // namespace engine
