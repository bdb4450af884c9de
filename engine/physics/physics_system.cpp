// PhysicsSystem: 2D colliders on a uniform grid, contacts and their enter, stay and exit reports.
// In order: construction; the layer collision matrix and cell size; registration of bodies; the
// step (transform sync, broad phase, contacts); delivering reports; raycasts.
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/scope_exit.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace engine {

// The reserved capacity keeps these vectors off the heap until a step exceeds 256 moved bodies or
// contacts, or 64 queued reports of one kind.
PhysicsSystem::PhysicsSystem() {
    ResetLayerCollisions();
    moved_.reserve(256);
    contacts_.reserve(256);
    enters_.reserve(64);
    exits_.reserve(64);
}

// Colliders may outlive the system, so their links are cleared; a later destructor or OnDisable
// would otherwise call into a dead system.
PhysicsSystem::~PhysicsSystem() {
    for (Body& b : bodies_)
        if (b.live) {
            b.collider->system_ = nullptr;
            b.collider->body_ = -1;
        }
}

// ---- layer matrix ------------------------------------------------------------------------------

namespace {
// The range also keeps the 1u << layer shifts defined, since shifting a 32-bit value by 32 or more
// is not.
void CheckLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw OutOfRangeError("layer " + std::to_string(layer) + " is not in 0..31");
}
}  // namespace

// Both rows change together because Interacts reads only the row of its first body. Contacts are
// not touched here: matrixChanged_ makes the next Step test them all again, and that is when a
// newly ignored pair ends.
void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    matrixChanged_ = true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return (collides_[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0;
}

uint32_t PhysicsSystem::CollisionMask(int layer) const {
    CheckLayer(layer);
    return collides_[static_cast<std::size_t>(layer)];
}

void PhysicsSystem::ResetLayerCollisions() {
    collides_.fill(kAllLayers);
    matrixChanged_ = true;
}

void PhysicsSystem::SetCellSize(float cellSize) {
    hash_.SetCellSize(cellSize);
    // A body's cell range depends on the cell size, so live bodies are filed again from their
    // stored shapes. Contacts stand, as no shape has changed.
    for (uint32_t id = 0; id < bodies_.size(); ++id)
        if (bodies_[id].live) hash_.Set(id, hash_.RangeOf(bodies_[id].shape.bounds));
}

// ---- registration ------------------------------------------------------------------------------

void PhysicsSystem::Register(Collider& c) {
    if (c.system_) return;
    uint32_t id;
    // Freed ids are reused, latest first, so bodies_ grows only when no slot is free. An id can
    // therefore name a different collider later on.
    if (!freeBodies_.empty()) {
        id = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        id = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    Body& b = bodies_[id];
    b = Body{};
    b.collider = &c;
    b.object = &c.sceneObject();
    b.shape = c.WorldShape();
    b.transformVersion = b.object->transformVersion();
    b.localCenter = c.center;
    b.localExtent = c.LocalExtent();
    b.layer = b.object->layer();
    b.trigger = c.isTrigger;
    b.live = true;
    b.moved = true;  // tested against its neighbours at the next step
    c.system_ = this;
    c.body_ = static_cast<int32_t>(id);
    hash_.Set(id, hash_.RangeOf(b.shape.bounds));
    ++liveCount_;
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c.system_ != this || c.body_ < 0) return;
    const auto id = static_cast<uint32_t>(c.body_);
    // Contacts must go before the body is freed: removing one reads the collider pointers to queue
    // the exit and lowers the contact counts, and FreeBody wipes both.
    RemoveContactsOf(id, true);
    FreeBody(id);
    // Exits of a collider switched off from inside a trigger hook wait until that hook's pair has
    // been delivered to both sides; otherwise they are reported here and now.
    if (!delivering_) Deliver();
}

// Used by the collider's destructor. Its contacts end without an exit for either side, and nothing
// is delivered from here.
void PhysicsSystem::Forget(Collider& c) {
    if (c.system_ != this || c.body_ < 0) return;
    const auto id = static_cast<uint32_t>(c.body_);
    RemoveContactsOf(id, false);
    FreeBody(id);
}

// The collider's links are cleared first, since resetting the slot loses the pointer to it. The
// body must have no contacts left, because they refer to it by an id that the next Register may
// hand out again.
void PhysicsSystem::FreeBody(uint32_t id) {
    Body& b = bodies_[id];
    b.collider->system_ = nullptr;
    b.collider->body_ = -1;
    hash_.Remove(id);
    b = Body{};
    freeBodies_.push_back(id);
    --liveCount_;
}

Bounds PhysicsSystem::BodyBounds(const Collider& c) const {
    // Needs a registered collider, as body_ is -1 otherwise; Collider::bounds checks system_
    // before calling.
    return bodies_[static_cast<std::size_t>(c.body_)].shape.bounds;
}

// ---- the step ----------------------------------------------------------------------------------

bool PhysicsSystem::Sync(uint32_t id) {
    Body& b = bodies_[id];
    const Collider& c = *b.collider;
    const int layer = b.object->layer();
    const bool trigger = c.isTrigger;
    const uint32_t version = b.object->transformVersion();
    const Vec3 extent = c.LocalExtent();
    // Quick way out for resting bodies: WorldShape is computed only when one of its inputs, the
    // layer or the trigger flag differs from the last sync.
    if (version == b.transformVersion && c.center == b.localCenter && extent == b.localExtent &&
        layer == b.layer && trigger == b.trigger)
        return false;
    // Stored even if the shape turns out equal below, so that the next call can leave early again.
    b.transformVersion = version;
    b.localCenter = c.center;
    b.localExtent = extent;
    const ColliderShape shape = c.WorldShape();
    // Inputs may change without moving the shape, for instance when an object has moved away and
    // back between steps. Such a body does not count as changed and its contacts are not tested
    // again.
    if (shape == b.shape && layer == b.layer && trigger == b.trigger) return false;
    if (!(shape.bounds == b.shape.bounds)) hash_.Set(id, hash_.RangeOf(shape.bounds));
    b.shape = shape;
    b.layer = layer;
    b.trigger = trigger;
    return true;
}

// Brings the stored shapes up to date, which raycasts read, without touching contacts. The moved
// flag must be kept for the next Step: its own Sync will find nothing new and return false, and
// the change would otherwise be missed.
void PhysicsSystem::SyncTransforms() {
    for (uint32_t id = 0; id < bodies_.size(); ++id)
        if (bodies_[id].live && Sync(id)) bodies_[id].moved = true;
}

// At least one side must be a trigger, so two solid colliders never form a contact, nor do two
// colliders on one object. Reading one row is enough because the matrix is symmetric.
bool PhysicsSystem::Interacts(const Body& a, const Body& b) const {
    return (a.trigger || b.trigger) && a.object != b.object &&
           (collides_[static_cast<std::size_t>(a.layer)] & (1u << b.layer)) != 0;
}

void PhysicsSystem::Step() {
    // A trigger hook that calls Step while this one is delivering gets an immediate return.
    if (stepping_) return;
    stepping_ = true;
    ScopeExit done([this] { stepping_ = false; });

    // Taken and cleared up front, so a matrix change made by a hook during delivery is left for
    // the next step.
    const bool all = matrixChanged_;
    matrixChanged_ = false;
    moved_.clear();
    for (uint32_t id = 0; id < bodies_.size(); ++id) {
        Body& b = bodies_[id];
        if (!b.live) continue;
        // Sync stands first so that it runs even when all is set; swapping the operands would skip
        // the shape refresh. The flag may already be set by Register or SyncTransforms.
        if (Sync(id) || all) b.moved = true;
        if (b.moved) moved_.push_back(id);
    }

    // Contacts with a side that changed are tested again; the others stand as they were.
    if (!moved_.empty()) {
        for (std::size_t i = 0; i < contacts_.size();) {
            const Contact& c = contacts_[i];
            const Body& a = bodies_[c.a];
            const Body& b = bodies_[c.b];
            if ((a.moved || b.moved) && !(Interacts(a, b) && Overlaps(a.shape, b.shape))) {
                // The last contact now sits in slot i, so i must not advance or that contact would
                // go untested.
                RemoveContactAt(i, true);
                continue;
            }
            ++i;
        }
    }

    // New contacts of the changed colliders. When both sides changed, the pair is looked at from
    // the side with the lower id only.
    for (uint32_t id : moved_) {
        const SpatialHash::CellRange& range = hash_.RangeOfItem(id);
        auto consider = [&](uint32_t other) {
            if (other == id) return;
            const Body& o = bodies_[other];
            if (o.moved && other < id) return;
            TryAddContact(id, other);
        };
        // A range the hash calls oversized is not walked cell by cell; the body is checked against
        // all live bodies instead.
        if (hash_.IsOversized(range)) {
            for (uint32_t other = 0; other < bodies_.size(); ++other)
                if (bodies_[other].live) consider(other);
        } else if (!range.Empty()) {
            hash_.Query(range, consider);
        }
    }
    // Cleared only after the whole pair search, which reads the flags of both sides, and before
    // Deliver, so that a body registered by a hook in a reused slot keeps its flag for the next
    // step.
    for (uint32_t id : moved_) bodies_[id].moved = false;

    Deliver();
}

void PhysicsSystem::TryAddContact(uint32_t a, uint32_t b) {
    const Body& ba = bodies_[a];
    const Body& bb = bodies_[b];
    if (!Interacts(ba, bb)) return;
    const uint64_t key = PairTable::Key(a, b);
    // Pairs that stayed in contact are offered again whenever a side moves; this lookup keeps them
    // from entering twice.
    if (contactIndex_.Find(key)) return;
    if (!Overlaps(ba.shape, bb.shape)) return;
    // The serial tells this contact from an earlier one of the same pair, which has the same key.
    const uint32_t serial = ++nextSerial_;
    contactIndex_.Set(key, static_cast<uint32_t>(contacts_.size()));
    contacts_.push_back({std::min(a, b), std::max(a, b), serial, false});
    ++bodies_[a].contacts;
    ++bodies_[b].contacts;
    enters_.push_back({key, serial});
}

// Fills the gap with the last contact and repoints that contact's index entry. Removing slot 1 of
// 4 moves the contact from slot 3 into slot 1, so contact order is not preserved. The copy in c is
// needed because the slot is overwritten.
void PhysicsSystem::RemoveContactAt(std::size_t index, bool reportExit) {
    const Contact c = contacts_[index];
    contactIndex_.Erase(PairTable::Key(c.a, c.b));
    if (index + 1 != contacts_.size()) {
        contacts_[index] = contacts_.back();
        const Contact& movedContact = contacts_[index];
        contactIndex_.Set(PairTable::Key(movedContact.a, movedContact.b),
                          static_cast<uint32_t>(index));
    }
    contacts_.pop_back();
    --bodies_[c.a].contacts;
    --bodies_[c.b].contacts;
    // A contact whose enter was never delivered leaves without a word.
    if (reportExit && c.entered) exits_.push_back({bodies_[c.a].collider, bodies_[c.b].collider});
}

void PhysicsSystem::RemoveContactsOf(uint32_t id, bool reportExit) {
    // The body's contact count ends the scan as soon as its last contact is gone, and a body
    // without contacts costs nothing.
    for (std::size_t i = 0; i < contacts_.size() && bodies_[id].contacts > 0;) {
        if (contacts_[i].a == id || contacts_[i].b == id) {
            RemoveContactAt(i, reportExit);
            continue;
        }
        ++i;
    }
}

// Answers from the contact set, not from current positions. A contact counts even before its enter
// has been delivered.
bool PhysicsSystem::AreInContact(const Collider& a, const Collider& b) const {
    if (a.system_ != this || b.system_ != this) return false;
    return contactIndex_.Find(PairTable::Key(static_cast<uint32_t>(a.body_),
                                             static_cast<uint32_t>(b.body_))) != nullptr;
}

// ---- reports -----------------------------------------------------------------------------------

void PhysicsSystem::Deliver() {
    // A nested call returns at once; the outer loop picks up whatever it had queued.
    if (delivering_) return;
    delivering_ = true;
    ScopeExit done([this] { delivering_ = false; });

    // Hooks may switch colliders off (queueing more exits) or find new contacts ended before
    // their enter went out; keep going until both queues are drained. Exits go first, so an
    // object never seems to be in two places at once.
    std::size_t exitAt = 0, enterAt = 0;
    // Positions are indices because hooks can append to both queues and reallocate them. For the
    // same reason each entry is taken out before its hooks run.
    while (exitAt < exits_.size() || enterAt < enters_.size()) {
        while (exitAt < exits_.size()) {
            PendingExit e = std::move(exits_[exitAt++]);
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b) continue;
            Notify(*a, *b, false);
            // The first hook may have destroyed either collider, so both are looked up again.
            if ((a = e.a.Get()) && (b = e.b.Get())) Notify(*b, *a, false);
        }
        // Only one enter per pass, so exits queued by its hooks go out before the next enter.
        if (enterAt < enters_.size()) {
            const PendingEnter e = enters_[enterAt++];
            const uint32_t* index = contactIndex_.Find(e.key);
            if (!index) continue;
            Contact& c = contacts_[*index];
            // Drops stale entries. If a pair meets as serial 7, parts and meets again as 8 before
            // delivery, both entries find the same contact, but only the one with 8 matches.
            if (c.serial != e.serial || c.entered) continue;
            // Set before the hooks run, so that a hook ending this contact gets a matching exit
            // queued by RemoveContactAt.
            c.entered = true;
            Ref<Collider> ra(bodies_[c.a].collider), rb(bodies_[c.b].collider);
            Notify(*ra, *rb, true);
            if (ra && rb) Notify(*rb, *ra, true);
        }
    }
    exits_.clear();
    enters_.clear();
}

void PhysicsSystem::Notify(Collider& self, Collider& other, bool enter) {
    SceneObject& obj = self.sceneObject();
    Engine& engine = obj.engine();
    Ref<Collider> otherRef(&other);
    // The count is read on each turn because hooks may add or remove components. Delivery stops
    // once the other collider is gone.
    for (std::size_t i = 0; i < obj.ComponentCount(); ++i) {
        Component* comp = obj.GetComponentAt(i);
        if (!comp->IsAlive()) continue;
        if (!otherRef) return;
        if (enter) {
            engine.Guard("OnTriggerEnter", comp, [&] { comp->OnTriggerEnter(other); });
        } else {
            engine.Guard("OnTriggerExit", comp, [&] { comp->OnTriggerExit(other); });
        }
    }
}

// ---- raycasts ----------------------------------------------------------------------------------

namespace {
bool NormalizedRay(const Ray& in, Ray& out) {
    const float len = in.direction.Magnitude();
    // The negated test rejects NaN as well as zero length. Dividing by the length makes hit
    // distances world units, whatever the caller's direction length.
    if (!(len > 0) || !std::isfinite(len)) return false;
    out.origin = in.origin;
    out.direction = in.direction / len;
    return true;
}
}  // namespace

// Scans the stored shapes of all live bodies, so movement since the last sync is not seen, while
// layer and trigger flag are read live. hit is left untouched when nothing is found.
bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                            bool hitTriggers) const {
    Ray r;
    if (!NormalizedRay(ray, r) || !(maxDistance >= 0)) return false;
    bool found = false;
    float best = maxDistance;
    for (const Body& b : bodies_) {
        if (!b.live || !(layerMask & (1u << b.object->layer())) ||
            (b.collider->isTrigger && !hitTriggers))
            continue;
        float d;
        Vec3 n;
        // The best distance so far is the limit for later tests: after hits at 5 and then 3, a
        // shape at 4 is rejected here. On equal distances the lower body slot wins through the
        // check below.
        if (!IntersectRay(b.shape, r, best, d, n)) continue;
        if (found && d >= hit.distance) continue;
        found = true;
        best = d;
        hit.collider = b.collider;
        hit.distance = d;
        hit.point = r.GetPoint(d);
        hit.normal = n;
    }
    return found;
}

std::size_t PhysicsSystem::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                                      float maxDistance, uint32_t layerMask,
                                      bool hitTriggers) const {
    hits.clear();
    Ray r;
    if (!NormalizedRay(ray, r) || !(maxDistance >= 0)) return 0;
    for (const Body& b : bodies_) {
        if (!b.live || !(layerMask & (1u << b.object->layer())) ||
            (b.collider->isTrigger && !hitTriggers))
            continue;
        float d;
        Vec3 n;
        if (!IntersectRay(b.shape, r, maxDistance, d, n)) continue;
        hits.push_back({b.collider, r.GetPoint(d), n, d});
    }
    // Nearest first; the stable sort keeps body slot order among equal distances, so ties come out
    // the same way each time.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance;
    });
    return hits.size();
}

bool PhysicsSystem::RaycastFromCamera(const Camera& camera, Vec2 screenPoint, RaycastHit& hit,
                                      float maxDistance, uint32_t layerMask,
                                      bool hitTriggers) const {
    return Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask, hitTriggers);
}

std::size_t PhysicsSystem::RaycastAllFromCamera(const Camera& camera, Vec2 screenPoint,
                                                std::vector<RaycastHit>& hits, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) const {
    return RaycastAll(camera.ScreenPointToRay(screenPoint), hits, maxDistance, layerMask,
                      hitTriggers);
}

}  // namespace engine
