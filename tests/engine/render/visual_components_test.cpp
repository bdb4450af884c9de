/*
 * Checks materials, cameras, particle systems, animators and sprites, mostly by building a small
 * JSON scene and calling the component directly. Particle tests step the simulation by hand with
 * fixed time slices, so the expected counts follow from rate, duration and lifetime. Asset tests
 * write real files to a temporary folder and check both what loads and what is refused. The sprite
 * test sets up its own engine and database and creates objects from templates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ui/visual_test_scene.h"
#include "engine/assets/image.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/temp_dir.h"

using namespace engine;
using visual_test::VisualScene;

namespace {

TEST(MaterialTest, WritingOneRenderersMaterialLeavesTheSharedOneAlone) {
    VisualScene s;
    s.assets.Put("tests/materials/wall.json", std::make_shared<Material>(Color::Blue()));
    SceneObject* root = s.Build(R"({ "name": "R", "children": [
        { "name": "A", "components": [ { "type": "MeshRenderer", "material": "asset:tests/materials/wall.json" } ] },
        { "name": "B", "components": [ { "type": "MeshRenderer", "material": "asset:tests/materials/wall.json" } ] } ] })");
    auto* a = root->Find("A")->GetComponent<MeshRenderer>();
    auto* b = root->Find("B")->GetComponent<MeshRenderer>();
    // Both renderers start out with the one material held by the database, so a write that went
    // straight to it would show on B.
    ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
    a->material().SetColor(Material::kEmissionColor, Color::Red());
    // The second call to material() must return the copy made by the first. A fresh copy here
    // would lose the emission colour, and the checks below look for both.
    a->material().SetColor("_RimColor", Color::Green());
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->emission(), Color::Red());
    EXPECT_EQ(a->sharedMaterial()->GetColor("_RimColor"), Color::Green());
    EXPECT_EQ(b->sharedMaterial()->emission(), Color::Black());
    EXPECT_FALSE(b->sharedMaterial()->HasColor("_RimColor"));
    EXPECT_EQ(a->sharedMaterial()->color(), Color::Blue());  // the copy starts from the asset
    // A material set from code replaces the own copy.
    auto skin = std::make_shared<Material>(Color::Yellow());
    a->SetSharedMaterial(skin);
    // The own copy is dropped and not merely hidden, so the renderer shows the new material itself
    // and no duplicate of it.
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->sharedMaterial(), skin);
}

TEST(MaterialTest, AssetFileIsReadAndCheckedLikeAnyAsset) {
    test_support::TempDir dir;
    dir.Write("materials/glass.json", R"({ "color": [0.2, 0.4, 1, 0.5], "emission": "#101010",
        "colors": [ { "name": "_RimColor", "value": "#FFFFFF" } ] })");
    // A "_Color" entry in the extra list is refused while "_RimColor" is accepted. The misspelt
    // key in the next file must fail too, and not be skipped in silence.
    dir.Write("materials/bad.json",
              R"({ "colors": [ { "name": "_Color", "value": "#FFFFFF" } ] })");
    dir.Write("materials/typo.json", R"({ "colour": "#FFFFFF" })");
    AssetDatabase db(dir.path());
    auto glass = db.Load<Material>("materials/glass.json");
    EXPECT_TRUE(glass->transparent());
    // The alpha is the fourth number of the colour array.
    EXPECT_FLOAT_EQ(glass->alpha(), 0.5f);
    EXPECT_EQ(glass->GetColor("_RimColor"), Color::White());
    EXPECT_THROW(db.Load<Material>("materials/bad.json"), AssetError);
    EXPECT_THROW(db.Load<Material>("materials/typo.json"), AssetError);
}

TEST(CameraTest, ScreenPointsAndRaysMeetTheWorld) {
    VisualScene s;
    // A width of 1000 to a height of 2000 gives aspect 0.5, so a half height of 8 means a half
    // width of 4.
    s.render().SetScreenSize({1000, 2000});
    SceneObject* root = s.Build(R"({ "name": "Cam", "position": [2, 10, 3], "rotation": [90, 0, 0],
        "components": [ { "type": "Camera", "orthographicSize": 8, "nearClipPlane": 0.5 } ] })");
    auto* cam = root->GetComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    // Looking straight down: the centre pixel's ray starts above (2, _, 3) and points down.
    Ray r = cam->ScreenPointToRay({500, 1000});
    EXPECT_NEAR(r.origin.x, 2, 1e-4);
    // The ray starts on the near plane, 0.5 below the camera: 10 - 0.5 = 9.5.
    EXPECT_NEAR(r.origin.y, 9.5f, 1e-4);
    EXPECT_NEAR(r.origin.z, 3, 1e-4);
    EXPECT_NEAR(r.direction.y, -1, 1e-5);
    // The top edge of the screen is orthographicSize ahead (+Z is the camera's up here).
    Ray top = cam->ScreenPointToRay({500, 2000});
    // Screen y grows upward, so 2000 is the top edge.
    EXPECT_NEAR(top.origin.z, 3 + 8, 1e-4);
    Ray right = cam->ScreenPointToRay({1000, 1000});
    EXPECT_NEAR(right.origin.x, 2 + 4, 1e-4);  // aspect 0.5
    // The last point is 5 units left of the camera, outside the half width of 4, so the round trip
    // must hold off screen too.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{5, 1, -2}, Vec3{-3, 0, 9}}) {
        const Vec3 sp = cam->WorldToScreenPoint(p);
        const Vec3 back = cam->ScreenToWorldPoint(sp);
        EXPECT_NEAR(Vec3::Distance(back, p), 0, 1e-3);
        // The z of a screen point is the distance along the view, and ScreenToWorldPoint needs it
        // to get back. The point at height 1 gives 9.
        EXPECT_NEAR(sp.z, 10 - p.y, 1e-4);
    }
}

TEST(CameraTest, MainCameraIsTheTaggedOneElseTheLowestDepth) {
    VisualScene s;
    SceneObject* root = s.Build(R"({ "name": "R", "children": [
        { "name": "Late", "components": [ { "type": "Camera", "depth": 2 } ] },
        { "name": "Early", "components": [ { "type": "Camera", "depth": -1 } ] } ] })");
    // Neither camera is tagged yet, so depth -1 wins over depth 2.
    EXPECT_EQ(Camera::main(), root->Find("Early")->GetComponent<Camera>());
    root->Find("Late")->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), root->Find("Late")->GetComponent<Camera>());
    root->Find("Late")->SetActive(false);
    // A tagged camera that is inactive does not count, so the choice falls back to depth.
    EXPECT_EQ(Camera::main(), root->Find("Early")->GetComponent<Camera>());
}

struct EmissionCase {
    const char* name;
    // A piece of JSON placed inside the component's braces after the lifetime, so it must hold
    // complete fields without a trailing comma.
    const char* fields;
    float seconds;
    // Particles alive at the end. The lifetime of 10 seconds outlasts the longest run of 2.1, so
    // this equals the number emitted.
    std::size_t expected;
};

TEST(ParticleSystemTest, EmissionRatesBurstsAndSwitches) {
    const EmissionCase cases[] = {
        {"rate", R"("rateOverTime": 10)", 1.0f, 10},
        {"bursts",
         R"("rateOverTime": 0, "bursts": [ { "time": 0, "count": 5 }, { "time": 0.5, "count": 3 } ])",
         1.0f, 8},
        {"burst again each loop",
         R"("rateOverTime": 0, "duration": 1, "bursts": [ { "time": 0.25, "count": 4 } ])", 2.1f,
         8},
        {"emission off", R"("rateOverTime": 50, "emissionEnabled": false)", 1.0f, 0},
        {"capped", R"("rateOverTime": 100, "maxParticles": 7)", 1.0f, 7},
        {"not looping", R"("rateOverTime": 10, "duration": 0.5, "looping": false)", 2.0f, 5},
    };
    // In the loop case bursts fall at 0.25 and 1.25 and the next is due at 2.25, after the 2.1
    // seconds, so 2 * 4 = 8. Without looping, 10 per second for 0.5 seconds gives 5.
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        VisualScene s;
        SceneObject* o = s.Build(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", )"
                                 R"("startLifetime": 10, )" +
                                 std::string(c.fields) + " } ] }");
        auto* ps = o->GetComponent<ParticleSystem>();
        // Rounded, because the float quotient may land just under a whole number and a plain cast
        // would then lose a step.
        const int frames = static_cast<int>(std::lround(c.seconds / 0.05f));
        for (int i = 0; i < frames; ++i) ps->Simulate(0.05f);
        EXPECT_EQ(ps->particleCount(), c.expected);
    }
}

TEST(ParticleSystemTest, StopLetsParticlesFinishAndPlayStartsAgain) {
    VisualScene s;
    SceneObject* o = s.Build(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem",
        "rateOverTime": 10, "startLifetime": 1, "startSpeed": 2 } ] })");
    auto* ps = o->GetComponent<ParticleSystem>();
    // Half a second at 10 per second, with a lifetime of 1, so nothing has died when Stop is
    // called.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
    ps->Stop();
    const std::size_t alive = ps->particleCount();
    EXPECT_GT(alive, 0u);
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    // After another 0.2 seconds the oldest particle is at most 0.7 old, so an unchanged count
    // shows that emission ended without removing anything.
    for (int i = 0; i < 4; ++i) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), alive);  // no new ones
    // One more second outlasts even the youngest particle.
    for (int i = 0; i < 20; ++i) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(3);  // emits even while stopped
    EXPECT_EQ(ps->particleCount(), 3u);
    ps->Play();
    ps->Simulate(0.5f);
    // The 3 emitted by hand are still alive, and 0.5 seconds at 10 per second adds 5.
    EXPECT_EQ(ps->particleCount(), 8u);
    o->SetActive(false);
    // Switching the object off clears its particles at once, without a further step.
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleSystemTest, CircleShapeWithRadiusSpreadEmitsOnRings) {
    VisualScene s;
    SceneObject* o =
        s.Build(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", "playOnAwake": false,
        "startSpeed": 1, "radius": 5, "radiusSpread": 0.2 } ] })");
    auto* ps = o->GetComponent<ParticleSystem>();
    ps->Emit(200);
    for (const auto& p : ps->particles()) {
        const float r = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
        EXPECT_NEAR(p.position.z, 0, 1e-6);
        // A radius of 5 with a spread of 0.2 puts rings 5 * 0.2 = 1 apart. Adding 0.5 moves whole
        // radii to the middle of the remainder's range: 2.9999 gives 0.4999 and 3 gives 0.5, where
        // the bare remainders would be 0.9999 and 0.
        EXPECT_NEAR(std::fmod(r + 0.5f, 1.f), 0.5f, 1e-3) << r;  // rings one unit apart
        EXPECT_LE(r, 5.0001f);
        // A particle at the centre has no outward direction, and dividing by its radius would blow
        // up.
        if (r > 1e-3f) {
            EXPECT_NEAR(Vec3::Dot(p.velocity, p.position / r), 1, 1e-4);  // outward
        }
    }
    ps->SetShapeRadius(0);
    // Without this the 200 ring particles would still be in the list and fail the check below.
    ps->Clear();
    ps->Emit(5);
    for (const auto& p : ps->particles()) EXPECT_NEAR(p.position.Magnitude(), 0, 1e-6);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindTheObject) {
    VisualScene s;
    SceneObject* o =
        s.Build(R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", "playOnAwake": false,
        "startSpeed": 0, "radius": 0, "simulationSpace": "World" } ] })");
    SceneObject* local = s.Build(
        R"({ "name": "Fx2", "components": [ { "type": "ParticleSystem", "playOnAwake": false,
        "startSpeed": 0, "radius": 0 } ] })");
    auto* world = o->GetComponent<ParticleSystem>();
    auto* loc = local->GetComponent<ParticleSystem>();
    world->Emit(1);
    loc->Emit(1);
    o->SetPosition({4, 0, 0});
    local->SetPosition({4, 0, 0});
    // Speed 0 and radius 0 place the particle exactly on the emitter, so exact comparison works.
    // The world-space one stays at the origin while the local one follows the object to x = 4.
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vec3::Zero());
    EXPECT_EQ(loc->WorldPosition(loc->particles()[0]), (Vec3{4, 0, 0}));
}

TEST(AnimatorTest, BooleanParametersByName) {
    VisualScene s;
    SceneObject* o = s.Build(R"({ "name": "Model", "components": [ { "type": "Animator",
        "parameters": [ { "name": "Walking" }, { "name": "Dead", "value": true } ] } ] })");
    auto* a = o->GetComponent<Animator>();
    int changes = 0;
    // Any notification with another name or a false value fails inside the callback, and that
    // includes the unknown name set further down.
    a->boolChanged().Add([&](const std::string& name, bool v) {
        ++changes;
        EXPECT_EQ(name, "Walking");
        EXPECT_TRUE(v);
    });
    EXPECT_FALSE(a->GetBool("Walking"));
    EXPECT_TRUE(a->GetBool("Dead"));
    a->SetBool("Walking", true);
    a->SetBool("Walking", true);  // no change, no notification
    EXPECT_EQ(changes, 1);
    CapturingSink log;
    a->SetBool("Walkin", true);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "'Walkin' does not exist"), 1u);
    // Duplicate parameter names are refused while the object is being built.
    EXPECT_THROW(s.Build(R"({ "name": "M", "components": [ { "type": "Animator",
        "parameters": [ { "name": "A" }, { "name": "A" } ] } ] })"),
                 AssetError);
}

TEST(SpriteTest, PicturesLoadOnceAndBadPathsAreNamed) {
    test_support::TempDir dir;
    Image img;
    img.width = 2;
    img.height = 3;
    // Four bytes per pixel, all 255, which is opaque white. The one red pixel set next shows which
    // way up the rows end up.
    img.rgba.assign(2 * 3 * 4, 255);
    img.SetPixel(0, 0, {255, 0, 0, 255});  // top-left in the file
    ASSERT_TRUE(WritePng((dir.path() / "coin.png").string(), img));
    dir.Write("broken.png", "not a png");
    Engine engine;
    engine.SetFailFast(true);
    AssetDatabase db(dir.path());
    // Instantiate is given just a template name, so the assets and component types have to be in
    // place before it is called.
    engine.SetAssets(&db);
    RegisterEngineComponents(ComponentRegistry::Global());
    db.PutTemplateText(
        "a.template.json",
        R"({ "name": "A", "components": [ { "type": "SpriteRenderer", "sprite": "sprite:coin.png" } ] })");
    db.PutTemplateText(
        "b.template.json",
        R"({ "name": "B", "components": [ { "type": "SpriteRenderer", "sprite": "sprite:coin.png" } ] })");
    auto* a = Instantiate("a.template.json")->GetComponent<SpriteRenderer>();
    auto* b = Instantiate("b.template.json")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(a->sprite());
    // The same sprite object is expected from two separate templates, so the picture is shared and
    // not loaded a second time.
    EXPECT_EQ(a->sprite(), b->sprite());
    const Texture& t = *a->sprite()->texture();
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 3);
    // Rows bottom first: the file's top-left red pixel is the texture's last row.
    EXPECT_EQ(t.pixels()[(2 * 2) * 4 + 0], 255);
    // Row 2 times width 2 is pixel 4, which starts at byte 16. The green value matters because the
    // white fill has 255 in red as well.
    EXPECT_EQ(t.pixels()[(2 * 2) * 4 + 1], 0);
    // In turn: no such file, a file that is no PNG, a path climbing out of the asset folder, and a
    // reference without the "sprite:" prefix.
    for (const char* bad :
         {"sprite:missing.png", "sprite:broken.png", "sprite:../coin.png", "coin.png"}) {
        // The same template name is used for each bad path, so the new text has to replace the
        // previous one.
        db.PutTemplateText(
            "c.template.json",
            std::string(
                R"({ "name": "C", "components": [ { "type": "SpriteRenderer", "sprite": ")") +
                bad + "\" } ] }");
        try {
            Instantiate("c.template.json");
            ADD_FAILURE() << bad << " was accepted";
        } catch (const AssetError& e) {
            // The error must name the template that holds the bad reference, since the picture's
            // path alone would not tell where to correct it.
            EXPECT_NE(std::string(e.what()).find("c.template.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
