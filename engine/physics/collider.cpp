#include "engine/physics/collider.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"

namespace engine {

void Collider::Describe(Fields& f) {
    f("isTrigger", isTrigger);
    f("center", center);
}

Collider::~Collider() {
    if (system_) system_->Forget(*this);
}

void Collider::OnEnable() {
    sceneObject().engine().GetSystem<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

namespace {
bool IsIdentity(const Quat& q) {
    return q.x == 0 && q.y == 0 && q.z == 0;
}
}  // namespace

Collider::Pose Collider::WorldPose() const {
    constexpr std::size_t kMaxDepth = 32;
    const SceneObject* chain[kMaxDepth];
    std::size_t n = 0;
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        if (n == kMaxDepth) {
            const SceneObject& self = sceneObject();
            return {self.position(), self.rotation(), self.lossyScale()};
        }
        chain[n++] = o;
    }
    // From the root down: each child is placed by its parent's world pose.
    Pose pose;
    const SceneObject& root = *chain[n - 1];
    pose.position = root.localPosition();
    pose.rotation = root.localRotation();
    pose.scale = root.localScale();
    for (std::size_t i = n - 1; i-- > 0;) {
        const SceneObject& o = *chain[i];
        pose.position = pose.TransformPoint(o.localPosition());
        const Quat local = o.localRotation();
        if (!IsIdentity(local))
            pose.rotation = IsIdentity(pose.rotation) ? local : pose.rotation * local;
        pose.scale = Vec3::Scale(pose.scale, o.localScale());
    }
    return pose;
}

Bounds Collider::bounds() const {
    return system_ ? system_->BodyBounds(*this) : WorldShape().bounds;
}

}  // namespace engine
