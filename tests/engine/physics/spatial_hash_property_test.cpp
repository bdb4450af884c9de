// The spatial hash must find exactly the pairs an all-pairs check finds, step after step, while
// colliders move, change layer, switch off and on, and grow past the hash's cell limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"

using namespace engine;

namespace {

using Pair = std::pair<const Collider*, const Collider*>;
// Gives a pair the same key whichever collider is named first, so both sides of a contact, the
// expected set and the found set can be compared.
Pair Ordered(const Collider* a, const Collider* b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

// Counts enters minus exits per pair, as seen from this collider's side.
std::map<Pair, int>* g_balance = nullptr;
// Every collider in the test carries one of these, so a contact is recorded from both sides under
// one key: 2 while it lasts and back to 0 once both have heard the exit. Events are ignored while
// g_balance is null.
class Balance : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        if (g_balance) (*g_balance)[Ordered(GetComponent<Collider>(), &other)]++;
    }
    void OnTriggerExit(Collider& other) override {
        if (g_balance) (*g_balance)[Ordered(GetComponent<Collider>(), &other)]--;
    }
};

// Independent overlap of the test's own shapes: unrotated boxes and spheres, uniform scale.
bool Overlap(const Collider& a, const Collider& b) {
    // A shape in world space: centre c, half extents h for a box, radius r for a ball.
    struct S {
        bool box;
        Vec3 c, h;
        float r;
    };
    auto shape = [](const Collider& c) {
        // The object's own x scale can stand for its world scale because scales are uniform and
        // the carrier, the only parent, is left unscaled. A box of size 2 at scale 12 gets a half
        // extent of 12.
        const float k = c.sceneObject().localScale().x;
        const Vec3 p = c.sceneObject().position() + c.center * k;
        if (auto* box = dynamic_cast<const BoxCollider*>(&c))
            return S{true, p, box->size * (0.5f * k), 0};
        return S{false, p, {}, static_cast<const SphereCollider&>(c).radius * k};
    };
    const S x = shape(a), y = shape(b);
    // Boxes overlap when their centres are closer than the sum of the half extents on all three
    // axes. The comparisons are strict here and below, so shapes that merely touch do not count.
    if (x.box && y.box)
        return std::fabs(x.c.x - y.c.x) < x.h.x + y.h.x &&
               std::fabs(x.c.y - y.c.y) < x.h.y + y.h.y && std::fabs(x.c.z - y.c.z) < x.h.z + y.h.z;
    if (!x.box && !y.box) {
        const float r = x.r + y.r;
        return (x.c - y.c).SqrMagnitude() < r * r;
    }
    const S& box = x.box ? x : y;
    const S& ball = x.box ? y : x;
    const Vec3 d = ball.c - box.c;
    // The point of the box nearest to the ball's centre, relative to the box's centre. With half
    // extents of 1 and d = (3, 0, 0) it is (1, 0, 0), 2 away from the ball's centre, so a radius
    // of 1.5 misses. A centre inside the box gives q = d and distance zero.
    const Vec3 q{std::clamp(d.x, -box.h.x, box.h.x), std::clamp(d.y, -box.h.y, box.h.y),
                 std::clamp(d.z, -box.h.z, box.h.z)};
    return (d - q).SqrMagnitude() < ball.r * ball.r;
}

TEST(SpatialHashPropertyTest, ContactsMatchAnAllPairsCheckOnRandomMovingLayouts) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        // The seed determines the layout and all later changes, so naming it in a failure is
        // enough to repeat the run.
        SCOPED_TRACE(seed);
        std::map<Pair, int> balance;
        g_balance = &balance;
        Engine engine;
        RandomSource rng(seed);
        auto& physics = engine.GetSystem<PhysicsSystem>();
        physics.SetCellSize(seed == 4 ? 0.5f : 2.f);  // small cells: many items span many cells
        // Layers 1 and 2 ignore each other, and layer 3 ignores itself, so both kinds of exclusion
        // are tried.
        physics.IgnoreLayerCollision(1, 2);
        physics.IgnoreLayerCollision(3, 3);

        std::vector<Collider*> colliders;
        // Some colliders ride on a carrier that moves: they move without being touched.
        SceneObject* carrier = engine.CreateObject("Carrier");
        auto place = [&](SceneObject& o) {
            o.SetPosition({rng.Range(-20.f, 20.f), rng.Range(-1.f, 1.f), rng.Range(-20.f, 20.f)});
        };
        for (int i = 0; i < 240; ++i) {
            // Every eighth object, 30 of the 240, becomes a child of the carrier, among them the
            // first, which is enlarged below.
            SceneObject* o = engine.CreateObject("C", i % 8 == 0 ? carrier : nullptr);
            place(*o);
            o->SetLayer(rng.Range(0, 4));
            Collider* c;
            if (rng.Value() < 0.5f) {
                auto* box = o->AddComponent<BoxCollider>();
                box->size = {rng.Range(0.2f, 3.f), rng.Range(0.2f, 3.f), rng.Range(0.2f, 3.f)};
                c = box;
            } else {
                auto* ball = o->AddComponent<SphereCollider>();
                ball->radius = rng.Range(0.1f, 1.5f);
                c = ball;
            }
            // A pair needs at least one trigger to count, so with a chance of 0.4 each about 64
            // percent of pairs qualify.
            c->isTrigger = rng.Value() < 0.4f;
            o->AddComponent<Balance>();
            colliders.push_back(c);
        }
        // One collider far larger than the hash's per-item cell limit.
        colliders[0]->sceneObject().SetLocalScale({12, 12, 12});

        for (int step = 0; step < 60; ++step) {
            for (Collider* c : colliders) {
                SceneObject& o = c->sceneObject();
                // One roll chooses at most one change per collider. The limits are cumulative:
                // 0.19 falls between 0.18 and 0.20 and changes the layer, and from 0.26 upwards
                // the collider is left alone.
                const float roll = rng.Value();
                if (roll < 0.15f) {
                    o.SetPosition(o.position() +
                                  Vec3{rng.Range(-0.7f, 0.7f), 0, rng.Range(-0.7f, 0.7f)});
                } else if (roll < 0.18f) {
                    place(o);
                } else if (roll < 0.20f) {
                    o.SetLayer(rng.Range(0, 4));
                } else if (roll < 0.22f) {
                    c->SetEnabled(!c->enabled());
                } else if (roll < 0.23f) {
                    o.SetActive(!o.activeSelf());
                } else if (roll < 0.24f) {
                    // This flag, like the size, radius and centre below, is written straight to
                    // the field with no call into physics, so the next step has to pick the change
                    // up by itself.
                    c->isTrigger = !c->isTrigger;
                } else if (roll < 0.25f) {
                    if (auto* box = dynamic_cast<BoxCollider*>(c))
                        box->size = {rng.Range(0.2f, 3.f), rng.Range(0.2f, 3.f), 1};
                    else
                        static_cast<SphereCollider*>(c)->radius = rng.Range(0.1f, 1.5f);
                } else if (roll < 0.26f) {
                    c->center = {rng.Range(-1.f, 1.f), 0, rng.Range(-1.f, 1.f)};
                }
            }
            carrier->SetPosition(carrier->position() + Vec3{rng.Range(-0.5f, 0.5f), 0, 0.3f});
            // One frame of exactly the fixed step, so the contacts read below belong to the layout
            // just made.
            engine.Frame(engine.time().fixedDeltaTime);

            std::set<Pair> expected, found;
            // Starting j after i visits each of the 28,680 pairs once and never pairs a collider
            // with itself.
            for (std::size_t i = 0; i < colliders.size(); ++i)
                for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                    const Collider& a = *colliders[i];
                    const Collider& b = *colliders[j];
                    // The same conditions physics applies: both sides switched on, at least one of
                    // them a trigger, and layers that do not ignore each other.
                    if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled() ||
                        !(a.isTrigger || b.isTrigger))
                        continue;
                    if (physics.GetIgnoreLayerCollision(a.sceneObject().layer(),
                                                        b.sceneObject().layer()))
                        continue;
                    if (Overlap(a, b)) expected.insert(Ordered(&a, &b));
                }
            physics.ForEachContact(
                [&](Collider& a, Collider& b) { found.insert(Ordered(&a, &b)); });
            ASSERT_EQ(found, expected) << "step " << step;
            // Each side heard one enter per contact and one exit per ended contact.
            for (auto& [pair, n] : balance)
                ASSERT_EQ(n, expected.count(pair) ? 2 : 0) << "step " << step;
        }
        // Reset while the map still exists. The engine is destroyed after this at the end of the
        // loop body, and an exit raised during that teardown is then not recorded.
        g_balance = nullptr;
    }
}

}  // namespace
