// PhysicsSystem: the engine module behind trigger volumes and raycasts.
//
// After each fixed step it brings every registered collider up to its object's current transform
// (only those whose object moved or whose fields changed are computed again) and finds the pairs
// that overlap, through a uniform spatial hash: only colliders whose shape,
// layer or trigger flag changed since the last step are tested again, against their neighbours.
// A pair counts when at least one side is a trigger, the two colliders sit on different objects
// and the layer matrix lets their layers collide. New pairs call OnTriggerEnter, and pairs that
// stop overlapping call OnTriggerExit, on every component of both objects (each call guarded, so
// a throwing hook is logged and the rest still run). A collider that is switched off, or whose
// object is switched off or destroyed, reports its exits at once.
//
// Raycasts test the colliders as the last step (or their registration) placed them; call
// SyncTransforms() first to see objects moved since.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/ray.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/pair_table.h"
#include "engine/physics/spatial_hash.h"

namespace engine {

class Camera;
class Collider;
class SceneObject;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsSystem final : public EngineSystem {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Everything but layer 2, "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsSystem();
    ~PhysicsSystem() override;

    void AfterFixedUpdate() override { Step(); }
    // One contact pass; the engine runs it after every fixed step.
    void Step();
    // Brings every collider's shape up to its object's transform without reporting contacts.
    void SyncTransforms();

    // ---- layer matrix (every layer collides with every layer until told otherwise) -------------
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that `layer` collides with, as a mask.
    uint32_t CollisionMask(int layer) const;
    void ResetLayerCollisions();

    float cellSize() const { return hash_.cellSize(); }
    void SetCellSize(float cellSize);

    // ---- raycasts ------------------------------------------------------------------------------
    // The nearest collider on `layerMask` that the ray meets within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true) const;
    // Every collider the ray meets, nearest first, into `hits` (cleared first; keeps capacity).
    std::size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                           float maxDistance = kInfinity,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           bool hitTriggers = true) const;

    // The same from `camera` through a screen pixel (origin lower left), the ray starting on the
    // camera's near plane; what a tap on the screen points at.
    bool RaycastFromCamera(const Camera& camera, Vec2 screenPoint, RaycastHit& hit,
                           float maxDistance = kInfinity,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           bool hitTriggers = true) const;
    std::size_t RaycastAllFromCamera(const Camera& camera, Vec2 screenPoint,
                                     std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     bool hitTriggers = true) const;

    // ---- inspection ----------------------------------------------------------------------------
    std::size_t ColliderCount() const { return liveCount_; }
    std::size_t ContactCount() const { return contacts_.size(); }
    bool AreInContact(const Collider& a, const Collider& b) const;
    // fn(Collider&, Collider&) for every current contact.
    template <class F>
    void ForEachContact(F&& fn) const {
        for (const Contact& c : contacts_) fn(*bodies_[c.a].collider, *bodies_[c.b].collider);
    }

  private:
    friend class Collider;

    struct Body {
        Collider* collider = nullptr;  // registered colliders always leave before they are freed
        const SceneObject* object = nullptr;
        ColliderShape shape;
        // What the shape was computed from: unchanged, the collider is not looked at again.
        uint32_t transformVersion = 0;
        Vec3 localCenter, localExtent;
        int layer = 0;
        bool trigger = false;
        bool live = false;
        bool moved = false;
        uint32_t contacts = 0;
    };
    struct Contact {
        uint32_t a, b;
        uint32_t serial;
        bool entered;  // OnTriggerEnter has been delivered
    };
    struct PendingEnter {
        uint64_t key;
        uint32_t serial;
    };
    struct PendingExit {
        Ref<Collider> a, b;
    };

    void Register(Collider& c);
    void Unregister(Collider& c);
    // Drops a collider without reporting anything (it is being freed).
    void Forget(Collider& c);
    Bounds BodyBounds(const Collider& c) const;

    bool Sync(uint32_t id);
    bool Interacts(const Body& a, const Body& b) const;
    void TryAddContact(uint32_t a, uint32_t b);
    void RemoveContactAt(std::size_t index, bool reportExit);
    void RemoveContactsOf(uint32_t id, bool reportExit);
    void FreeBody(uint32_t id);
    void Deliver();
    void Notify(Collider& self, Collider& other, bool enter);

    std::vector<Body> bodies_;
    std::vector<uint32_t> freeBodies_;
    std::size_t liveCount_ = 0;
    std::vector<uint32_t> moved_;
    SpatialHash hash_;
    std::vector<Contact> contacts_;
    PairTable contactIndex_;  // pair key -> position in contacts_
    uint32_t nextSerial_ = 0;
    std::vector<PendingEnter> enters_;
    std::vector<PendingExit> exits_;
    std::array<uint32_t, 32> collides_{};
    bool matrixChanged_ = false;
    bool stepping_ = false;
    bool delivering_ = false;
};

}  // namespace engine
