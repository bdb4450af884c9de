/*
 * Ties a collider to the physics system: enabling registers it, disabling unregisters it and
 * reports its exits, and destruction drops it silently.
 */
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

Collider::Pose Collider::WorldPose() const {
    const SceneObject& o = sceneObject();
    return {o.position(), o.rotation(), o.lossyScale()};
}

Bounds Collider::bounds() const {
    // While registered, the answer is the stored shape's bounds, which can lag behind the
    // transform; otherwise they are computed fresh.
    return system_ ? system_->BodyBounds(*this) : WorldShape().bounds;
}

}  // namespace engine
