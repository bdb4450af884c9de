// Collider: a volume on a scene object that the physics system tracks while the collider is
// enabled and its object is active. A trigger reports the colliders entering and leaving it
// (OnTriggerEnter/OnTriggerExit on the components of both objects); two solid colliders report
// nothing to each other. Switching a collider off, or its object, reports its exits.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{};  // offset from the object's origin, in the object's local space

    ~Collider() override;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The collider's shape in world space from its object's current transform.
    virtual ColliderShape WorldShape() const = 0;
    // The size fields of the shape in its object's space (a box's size, a sphere's radius in x):
    // with the centre, the object's transform version, layer and trigger flag they decide whether
    // the world shape needs computing again.
    virtual Vec3 LocalExtent() const = 0;
    // The bounds as of the last physics step (or registration).
    Bounds bounds() const;
    SceneObject& transform() const { return sceneObject(); }

  protected:
    // The object's world position, rotation and scale.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        Vec3 TransformPoint(Vec3 local) const {
            const Vec3 scaled = Vec3::Scale(scale, local);
            const bool turned = rotation.x != 0 || rotation.y != 0 || rotation.z != 0;
            return position + (turned ? rotation * scaled : scaled);
        }
    };
    Pose WorldPose() const;

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    int32_t body_ = -1;
};

}  // namespace engine
