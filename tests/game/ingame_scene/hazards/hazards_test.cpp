/*
 * Spitters, their projectiles, the danger sound and the approaching hazard are run frame by frame
 * inside the player fixture's engine. The tests write JSON templates into the fixture's assets,
 * instantiate them at grid cells and then read the results from projectiles found by type, from
 * the list of heard sounds, from the audio mixer and from mover positions. The expected times
 * derive from the numbers in those templates, so a changed duration or speed there moves the
 * expectations with it. The projectile template has to be written before a spitter is made, since
 * the spitter refers to it by file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween_system.h"
#include "game/ingame_scene/hazards/approaching_hazard.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/hazards/hazard_sound.h"
#include "game/ingame_scene/hazards/spitter.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"
#include "game/ingame_scene/hazards/spitter_projectile_pool.h"
#include "game/ingame_scene/player_module/player_fixture.h"

using namespace playertest;
namespace hz = corvant::tessel::ingame_scene::hazards;

namespace {

// A projectile of two segments with its own hazard, and spitters that fire it.
constexpr const char* kProjectileTemplate = R"({ "name": "Projectile", "layer": "Projectile",
  "components": [
    { "type": "GridMover", "configs": "asset:shot_movement.json" },
    { "type": "SpitterProjectile", "hazards": ["Hazard#Hazard"], "GridMover": "#GridMover",
      "segments": ["A#ProjectileSegment", "B#ProjectileSegment"] } ],
  "children": [
    { "name": "Hitbox", "layer": "Projectile", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.2 }, { "type": "SpitterProjectileHitbox" } ] },
    { "name": "Hazard", "layer": "Projectile", "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [0.5, 1, 0.5] }, { "type": "PlayerChecker" },
        { "type": "Hazard", "checker": "#PlayerChecker", "hitBox": "#BoxCollider", "isProjectile": true } ] },
    { "name": "A", "position": [0, 0.3, 0], "scale": [0.2, 0.4, 0.2], "components": [
        { "type": "ProjectileSegment", "overlay": "Glow#MeshRenderer" } ],
      "children": [ { "name": "Glow", "components": [ { "type": "MeshRenderer" } ] } ] },
    { "name": "B", "position": [0, 0.3, 0], "scale": [0.2, 0.4, 0.2], "components": [
        { "type": "ProjectileSegment", "overlay": "Glow#MeshRenderer" } ],
      "children": [ { "name": "Glow", "components": [ { "type": "MeshRenderer" } ] } ] } ] })";

// The directions are pasted in as a ready JSON array, so "[]" is valid and gives a spitter without
// any. The durations fix the rhythm: the shot comes at up + down = 0.4 + 0.2 = 0.6 s, and after
// the delay of 1 s the next cycle begins at 1.6 s.
std::string SpitterTemplate(const std::string& directions) {
    return R"({ "name": "Spitter", "layer": "Hazard", "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [0.8, 1, 0.8] }, { "type": "PlayerChecker" },
        { "type": "Hazard", "checker": "#PlayerChecker", "hitBox": "#BoxCollider" },
        { "type": "Spitter", "directions": )" +
           directions + R"(, "top": "Top", "projectilePrototype": "template:shot.template.json",
          "hazard": "#Hazard", "up": 0.4, "down": 0.2, "delay": 1, "bounceDuration": 0.3,
          "chargeSoundId": "charge", "fireSoundId": "fire" } ],
      "children": [ { "name": "Top", "position": [0, 1, 0] } ] })";
}

class HazardsTest : public ::testing::Test, public PlayerFixture {
  protected:
    HazardsTest() {
        // The speed of 4 cells a second is the base of the flight times below: a cell takes 0.25
        // s. The approaching hazard uses the same file.
        assets.Write("shot_movement.json", R"({ "Speed": 4, "smoothTime": 0.01 })");
        assets.Write("shot.template.json", kProjectileTemplate);
    }
    hz::Spitter* MakeSpitter(Vec2Int cell, const std::string& directions) {
        // Directions are part of the template text, so spitters get numbered files of their own;
        // under a shared name the second would overwrite the first.
        const std::string path = "spitter" + std::to_string(spitters++) + ".template.json";
        assets.Write(path, SpitterTemplate(directions));
        engine::SceneObject* o = engine::Instantiate(path);
        o->SetPosition(grid->GridToWorld(cell));
        return o->GetComponent<hz::Spitter>();
    }
    // The tests rely on projectiles that lie switched off in the pool being left out: an empty
    // result means that none is in flight.
    std::vector<hz::SpitterProjectile*> Projectiles() {
        return engine.FindObjectsOfType<hz::SpitterProjectile>();
    }
    int spitters = 0;
};

TEST_F(HazardsTest, TheSpitterLoopChargesShootsAndBouncesOnTime) {
    hz::Spitter* spitter = MakeSpitter({0, 0}, R"(["Left", "Right"])");
    engine::SceneObject& self = spitter->sceneObject();
    std::vector<float> shots;
    float bounceFrom = -1, bounceTo = -1;
    std::size_t seen = 0;
    Frames(1);  // the spitter starts; its loop moves from the next frame on
    const float start = Now();
    // Two whole cycles of 1.6 s, sampled after each frame, so a measured time can be late by one
    // frame.
    for (int i = 0; i < static_cast<int>(3.2f / kDt); ++i) {
        Frames(1);
        const float t = Now() - start;
        const auto shotsNow = Projectiles().size();
        if (shotsNow > seen) {
            EXPECT_EQ(shotsNow - seen, 2u) << "both directions fire at once";
            shots.push_back(t);
        }
        // Follows the number down as well as up; otherwise projectiles that vanish would hide the
        // next pair.
        seen = shotsNow;
        // Only the first cycle is measured. The first and last frames with a changed scale mark
        // the ends of the bounce.
        if (t < 1.6f && self.localScale() != Vec3(1, 1, 1)) {
            if (bounceFrom < 0) bounceFrom = t;
            bounceTo = t;
        }
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0], 0.6f, kDt);
    // One cycle after the first shot: 0.6 + 1.6 = 2.2 s.
    EXPECT_NEAR(shots[1], 2.2f, kDt);
    EXPECT_NEAR(bounceFrom, 0.5f, kDt + 1e-4f);
    EXPECT_NEAR(bounceTo, 0.9f, kDt + 1e-4f);
    std::vector<std::string> sounds;
    std::vector<float> times;
    for (const Heard& h : heard) {
        sounds.push_back(h.clip);
        times.push_back(h.time - start);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"charge", "fire", "charge", "fire"}));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.f, kDt);
    EXPECT_NEAR(times[2], 1.6f, kDt);
}

// The loop does not depend on having something to fire. The 1.7 s reach just past one cycle, so a
// second charge may already have sounded; therefore at least two sounds are asked for and only the
// first two are compared.
TEST_F(HazardsTest, ASpitterWithoutDirectionsSoundsAndBouncesButFiresNothing) {
    hz::Spitter* spitter = MakeSpitter({0, 0}, "[]");
    bool bounced = false;
    for (int i = 0; i < static_cast<int>(1.7f / kDt); ++i) {
        Frames(1);
        bounced = bounced || spitter->sceneObject().localScale() != Vec3(1, 1, 1);
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(Projectiles().empty());
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0].clip, "charge");
    EXPECT_EQ(heard[1].clip, "fire");
}

TEST_F(HazardsTest, AProjectileFliesThroughItsOwnsAndOtherProjectilesAndDiesOnceOnAnythingElse) {
    MakeSpitter({0, 0}, R"(["Right"])");
    hz::Spitter* far = MakeSpitter({4, 0}, R"(["Left"])");  // the two shots cross at x = 2
    RunFor(0.7f);
    ASSERT_EQ(Projectiles().size(), 2u);
    hz::SpitterProjectile* rightward = Projectiles()[0];
    // The order in which projectiles are found is not relied on; the flying direction tells the
    // two apart.
    if (rightward->gridMover->Direction() != Vec2(1, 0)) rightward = Projectiles()[1];
    // Holds the object itself, because its active state is what shows later that the projectile
    // has gone back.
    engine::Ref<engine::SceneObject> shot = &rightward->sceneObject();
    // Out of its own spitter, through its own hazard and past the other shot.
    RunFor(0.6f);
    for (auto* p : Projectiles()) EXPECT_TRUE(p->alive());
    // Fired at 0.6 s and looked at after 1.3 s, the shot has flown about 0.7 * 4 = 2.8 cells, so
    // the meeting at x = 2 lies behind it.
    EXPECT_GT(rightward->gridMover->GridPos().x, 2.5f);

    // The other spitter is a hazard like any other: the shot falls apart there, once.
    ASSERT_TRUE(RunUntil([&] { return !rightward->alive(); }, 2));
    // The far spitter's box is 0.8 wide around x = 4 and the shot's sphere has a radius of 0.2, so
    // they touch near 4 - 0.4 - 0.2 = 3.4. Anything beyond 3 rules out the other shot as the
    // cause.
    EXPECT_GT(rightward->gridMover->GridPos().x, 3.f);
    rightward->HitBy(*far->Hazard());  // a second hit while it falls apart changes nothing
    EXPECT_FALSE(rightward->alive());
    // One frame short of the 0.2 s the object is still on, and one frame past it is off. A second
    // hit that restarted the falling apart would keep it on longer.
    RunFor(0.2f - kDt);
    EXPECT_TRUE(shot->activeSelf()) << "two segments take 0.2 s";
    RunFor(2 * kDt);
    EXPECT_FALSE(shot->activeSelf());  // back in the pool
}

TEST_F(HazardsTest, AProjectileOutsideEveryLiveRoomIsRemoved) {
    scene->rooms = {{{-3, -3}, {3, 3}}};
    MakeSpitter({0, 0}, R"(["Up"])");
    RunFor(0.7f);
    ASSERT_EQ(Projectiles().size(), 1u);
    engine::Ref<engine::SceneObject> shot = &Projectiles()[0]->sceneObject();
    // 4 cells a second: (0, 5) is the last cell within two of the room, (0, 6) is not.
    ASSERT_TRUE(RunUntil([&] { return !shot->activeSelf(); }, 3));
    // Cells are centred on whole coordinates, so cell (0, 6) begins at y = 5.5. At 4 cells a
    // second that is 1.375 s after the shot at 0.6 s, or about 1.975 s in all.
    EXPECT_NEAR(Now(), 0.6f + 5.5f / 4, 2 * kDt + 0.05f);
}

TEST_F(HazardsTest, ATakenAwayProjectileComesBackAfreshAndASpitterTakesItsShotsWithIt) {
    scene->rooms = {{{-3, -3}, {3, 3}}};
    hz::Spitter* spitter = MakeSpitter({0, 0}, R"(["Up"])");
    RunFor(0.7f);
    ASSERT_EQ(Projectiles().size(), 1u);
    hz::SpitterProjectile* first = Projectiles()[0];
    ASSERT_TRUE(RunUntil([&] { return !first->sceneObject().activeSelf(); }, 3));

    // The pool hands out the projectile taken back longest ago: within its first sixteen objects
    // the first comes round again, risen from the ground anew and flying from the spitter.
    ASSERT_TRUE(RunUntil(
        [&] { return !Projectiles().empty() && Projectiles()[0] == first; }, 16 * 1.6f + 1));
    EXPECT_TRUE(first->alive());
    EXPECT_EQ(first->gridMover->GridPos(), Vec2(0, 0));
    EXPECT_EQ(engine.FindObject(hz::SpitterProjectilePool::kObjectName)->ChildCount(), 16u);
    // Time for the segments to rise again. They must end at the template's height of 0.4 and
    // position of 0.3, with nothing left over from the earlier flight.
    RunFor(0.6f);
    for (auto& segment : first->segments) {
        EXPECT_NEAR(segment->sceneObject().localScale().y, 0.4f, 1e-4f);
        EXPECT_NEAR(segment->sceneObject().localPosition().y, 0.3f, 1e-4f);
        EXPECT_TRUE(segment->overlay->enabled());
    }

    // The shot is 0.6 s into a flight that would last about 1.375 s, so it is still in the air and
    // can only disappear along with its spitter.
    engine::Destroy(&spitter->sceneObject());
    Frames(2);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(HazardsTest, TheDangerVolumeFollowsTheDistance) {
    auto* sound = engine.CreateObject("Danger")->AddComponent<hz::HazardSound>();
    struct Case {
        float cells, volume;
    };
    // Between 5 cells and 1 the volume rises by 25 a cell: at 3 cells it is -80 + 2 * 25 = -30.
    // Beyond that range it stays at -80 or 20.
    for (const Case c : {Case{7, -80}, Case{5, -80}, Case{3, -30}, Case{1, 20}, Case{0.5f, 20}})
        EXPECT_FLOAT_EQ(sound->VolumeAt(c.cells), c.volume) << c.cells << " cells";

    // The sound object stands at the origin, so the player is 3 cells away, all of them along y.
    StartPlayer({0, 3});
    Frames(2);
    float v = 0;
    ASSERT_TRUE(audio->Mixer().GetFloat("DangerBGMVolume", v));
    EXPECT_FLOAT_EQ(v, -30);
    // Without the y part the distance is 0, which gives the full 20.
    sound->ignoreY = true;
    Frames(1);
    audio->Mixer().GetFloat("DangerBGMVolume", v);
    EXPECT_FLOAT_EQ(v, 20);
}

TEST_F(HazardsTest, TheApproachingHazardWaitsForTheMatchAndStandsWhileDoorsOpen) {
    assets.Write("chaser.template.json", R"({ "name": "Chaser", "layer": "Hazard", "components": [
        { "type": "GridMover", "configs": "asset:shot_movement.json" },
        { "type": "BoxCollider", "isTrigger": true, "size": [20, 1, 1] },
        { "type": "ApproachingHazard", "mover": "#GridMover", "startPos": [0, -10], "hitBox": "#BoxCollider" } ] })");
    StartPlayer();
    engine::SceneObject* chaser = engine::Instantiate("chaser.template.json");
    auto* walker = chaser->GetComponent<corvant::grids::GridMover>();
    // The hit volume starts switched off and comes on within the next frames, before the match
    // begins; only the walking waits for the match.
    EXPECT_FALSE(chaser->GetComponent<engine::BoxCollider>()->enabled());
    Frames(8);
    EXPECT_EQ(walker->GridPos(), Vec2(0, -10));
    EXPECT_TRUE(chaser->GetComponent<engine::BoxCollider>()->enabled());
    scene->startMatch();
    Frames(16);
    EXPECT_EQ(walker->GridPos(), Vec2(0, -9));
    // Sixteen frames are one cell. In each round the hazard stands for the first sixteen and walks
    // for the second: it holds at -9, goes to -8, holds there, and ends at -7. The second round
    // shows that the halt works again after a release.
    for (int door = 0; door < 2; ++door) {
        player->StartedOpeningDoor();
        Frames(16);
        EXPECT_EQ(walker->GridPos(), Vec2(0, -9 + door)) << "door " << door;
        player->DoorOpened();
        Frames(16);
    }
    EXPECT_EQ(walker->GridPos(), Vec2(0, -7));
}

}  // namespace
