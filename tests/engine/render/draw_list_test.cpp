/*
 * Builds scenes from JSON, runs frames and inspects the draw list the renderer leaves behind. That
 * list is a set of flat arrays: views and canvases hold ranges, a first index and a count, into
 * the arrays of meshes, runs, quads and particles, so the tests walk from a view down to single
 * items. Materials that a scene refers to have to be put into the asset database before it is
 * built. The last test keeps its own model of the scene and checks the draw order against a plain
 * sort after each round of changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "../ui/visual_test_scene.h"
#include "engine/core/format.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "support/alloc_counter.h"

using namespace engine;
using visual_test::VisualScene;

namespace {

// Gives "?" for a handle that resolves to nothing or to something other than a scene object, so a
// bad source shows up as a failed name comparison and not as a crash.
std::string NameOf(Handle h) {
    auto* o = dynamic_cast<SceneObject*>(HandleTable::Resolve(h));
    return o ? o->name() : "?";
}

// A camera looking along +Z from z = -10, three opaque cubes at different depths, two
// see-through ones, and an overlay canvas with a label.
const char* kScene = R"({
  "name": "Scene",
  "children": [
    { "name": "Camera", "tag": "Untagged", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 6, "backgroundColor": "#102030" } ] },
    { "name": "Far", "position": [0, 0, 5], "components": [ { "type": "MeshRenderer", "mesh": "Cube" } ] },
    { "name": "Near", "position": [1, 0, 0], "components": [ { "type": "MeshRenderer", "mesh": "Sphere",
        "material": "asset:tests/materials/red.json" } ] },
    { "name": "Middle", "position": [2, 0, 2], "components": [ { "type": "MeshRenderer", "mesh": "Cylinder" } ] },
    { "name": "GlassNear", "position": [0, 1, 1], "components": [ { "type": "MeshRenderer", "mesh": "Quad",
        "material": "asset:tests/materials/glass.json" } ] },
    { "name": "GlassFar", "position": [0, 1, 4], "components": [ { "type": "MeshRenderer", "mesh": "Quad",
        "material": "asset:tests/materials/glass.json" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Label", "components": [
            { "type": "RectTransform", "sizeDelta": [600, 200] },
            { "type": "Text", "text": "Hi 5", "fontSize": 80, "alignment": "MiddleCenter", "color": "#FFCC00" } ] } ] }
  ] })";

// Call this before building a scene that names these paths. Glass, with alpha 0.4, is what the
// tests expect to find in the transparent range.
void PutMaterials(VisualScene& s) {
    s.assets.Put("tests/materials/red.json", std::make_shared<Material>(Color::Red()));
    auto glass = std::make_shared<Material>(Color{0.5f, 0.8f, 1.f, 0.4f});
    s.assets.Put("tests/materials/glass.json", glass);
}

TEST(DrawListTest, SmallSceneIsDrawnInOrder) {
    VisualScene s;
    PutMaterials(s);
    s.Build(kScene);
    s.engine.Frame(1.f / 60);
    const DrawList& dl = s.render().drawList();

    ASSERT_EQ(dl.views.size(), 1u);
    const CameraView& v = dl.views[0];
    // The hex pairs 10, 20 and 30 are 16, 32 and 48. Alpha is left out of the string and comes out
    // as 1.
    EXPECT_EQ(v.clearColor, (Color{16 / 255.f, 32 / 255.f, 48 / 255.f, 1}));
    // Opaque front to back, then transparent back to front.
    ASSERT_EQ(v.opaque.count, 3u);
    ASSERT_EQ(v.transparent.count, 2u);
    // Seen from z = -10 the depths are 10, 12 and 15, whereas the file lists Far first. The glass
    // quads lie at 11 and 14, so the one at 14 is drawn first.
    const char* opaque[] = {"Near", "Middle", "Far"};
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(NameOf(dl.meshes[v.opaque.first + i].source), opaque[i]);
    EXPECT_EQ(NameOf(dl.meshes[v.transparent.first].source), "GlassFar");
    EXPECT_EQ(NameOf(dl.meshes[v.transparent.first + 1].source), "GlassNear");
    const MeshItem& near = dl.meshes[v.opaque.first];
    EXPECT_EQ(near.mesh, MeshId::Sphere);
    EXPECT_EQ(near.color, Color::Red());
    EXPECT_EQ(near.world.GetPosition(), (Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(dl.meshes[v.transparent.first].alpha, 0.4f);
    // Sorting keys agree with the order.
    for (uint32_t i = v.opaque.first + 1; i < v.opaque.end(); ++i)
        EXPECT_LT(dl.meshes[i - 1].sortKey, dl.meshes[i].sortKey);

    // The label: one overlay canvas, one run, a glyph quad per visible character, in pixels.
    ASSERT_EQ(dl.overlayCanvases.count, 1u);
    const CanvasItem& c = dl.canvases[dl.overlayCanvases.first];
    ASSERT_EQ(c.runs.count, 1u);
    // Ranges nest here: the canvas points into uiRuns and the run points into uiQuads. Indices
    // must start from the range's first, not from zero.
    const QuadRun& run = dl.uiRuns[c.runs.first];
    EXPECT_EQ(NameOf(run.source), "Label");
    ASSERT_EQ(run.quads.count, 3u);  // 'H', 'i', '5'; the space has no quad
    for (uint32_t i = run.quads.first; i < run.quads.end(); ++i) {
        const Quad& q = dl.uiQuads[i];
        EXPECT_TRUE(q.alphaTexture);
        ASSERT_NE(q.texture, 0);
        EXPECT_EQ(dl.textures[q.texture]->format(), TextureFormat::Alpha8);
        // CC is 204, and 204 / 255 is 0.8.
        EXPECT_EQ(q.color, (Color{1, 0.8f, 0, 1}));
        // Centred on a 1080x1920 screen, within the label's 600x200 box.
        for (const Vec3& p : q.corners) {
            // These bounds come to x between 240 and 840 and y between 860 and 1060.
            EXPECT_GT(p.x, 540 - 300);
            EXPECT_LT(p.x, 540 + 300);
            EXPECT_GT(p.y, 960 - 100);
            EXPECT_LT(p.y, 960 + 100);
        }
    }
    // The 'H' must start to the left of the 'i'. Equal positions would mean that the text does not
    // advance.
    EXPECT_LT(dl.uiQuads[run.quads.first].corners[0].x,
              dl.uiQuads[run.quads.first + 1].corners[0].x);
}

TEST(DrawListTest, CullingMaskAndDisabledRenderersLeaveMeshesOut) {
    VisualScene s;
    PutMaterials(s);
    SceneObject* root = s.Build(kScene);
    // The mask clears bit 4 and keeps the other layers, so moving Far to layer 4 hides it from
    // this camera.
    root->Find("Camera")->GetComponent<Camera>()->SetCullingMask(~(1u << 4));
    root->Find("Far")->SetLayer(4);
    root->Find("Middle")->GetComponent<MeshRenderer>()->SetEnabled(false);
    root->Find("GlassNear")->SetActive(false);
    const DrawList& dl = s.Draw();
    // Far is masked out and Middle's renderer is off, which leaves Near. Of the glass quads
    // GlassNear is inactive, which leaves GlassFar.
    EXPECT_EQ(dl.views[0].opaque.count, 1u);
    EXPECT_EQ(dl.views[0].transparent.count, 1u);
}

TEST(DrawListTest, CanvasesFollowSortingOrderAndCameraCanvasesBelongToTheirView) {
    VisualScene s;
    s.Build(R"({ "name": "Root", "children": [
        { "name": "Cam", "components": [ { "type": "Camera" } ] },
        { "name": "Top", "components": [ { "type": "Canvas", "sortingOrder": 5 } ],
          "children": [ { "name": "A", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
        { "name": "Bottom", "components": [ { "type": "Canvas", "sortingOrder": 1 } ],
          "children": [ { "name": "B", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
        { "name": "World", "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 20 } ],
          "children": [ { "name": "C", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] })");
    const DrawList& dl = s.Draw();
    ASSERT_EQ(dl.views.size(), 1u);
    // The ScreenSpaceCamera canvas is listed under its view and must be absent from the overlay
    // range, whose count of 2 is checked below.
    ASSERT_EQ(dl.views[0].canvases.count, 1u);
    const CanvasItem& cam = dl.canvases[dl.views[0].canvases.first];
    EXPECT_EQ(NameOf(cam.canvas), "World");
    EXPECT_EQ(cam.view, 0);
    EXPECT_FLOAT_EQ(cam.planeDistance, 20);
    ASSERT_EQ(dl.overlayCanvases.count, 2u);
    // Order 1 comes before order 5 although the file lists Top first, so the later canvas is drawn
    // over the earlier one.
    EXPECT_EQ(NameOf(dl.canvases[dl.overlayCanvases.first].canvas), "Bottom");
    EXPECT_EQ(NameOf(dl.canvases[dl.overlayCanvases.first + 1].canvas), "Top");
}

TEST(DrawListTest, ParticlesAreBatchedPerSystemInWorldSpace) {
    VisualScene s;
    SceneObject* root = s.Build(R"({ "name": "Root", "children": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Fx", "position": [3, 0, 0], "components": [ { "type": "ParticleSystem", "playOnAwake": false,
            "startSpeed": 0, "startColor": "#FF0000", "startSize": 0.5 } ] } ] })");
    // With playOnAwake off, these four are the particles expected in the batch. A start speed of 0
    // keeps them where they were emitted.
    root->Find("Fx")->GetComponent<ParticleSystem>()->Emit(4);
    const DrawList& dl = s.Draw();
    ASSERT_EQ(dl.views[0].particleBatches.count, 1u);
    const ParticleBatch& b = dl.particleBatches[dl.views[0].particleBatches.first];
    ASSERT_EQ(b.particles.count, 4u);
    for (uint32_t i = b.particles.first; i < b.particles.end(); ++i) {
        // The tolerance admits distances up to 1.01 from the object. Positions left in local space
        // would lie around the origin, 3 units away, and fail.
        EXPECT_NEAR(Vec3::Distance(dl.particles[i].position, {3, 0, 0}), 0.5f,
                    0.51f);  // inside the unit disc
        EXPECT_EQ(dl.particles[i].color, Color::Red());
        EXPECT_FLOAT_EQ(dl.particles[i].size, 0.5f);
    }
}

TEST(DrawListTest, SteadyFramesAllocateNothing) {
    VisualScene s;
    PutMaterials(s);
    SceneObject* root = s.Build(kScene);
    s.Build(
        R"({ "name": "Fx", "components": [ { "type": "ParticleSystem", "rateOverTime": 30 } ] })");
    auto* label = root->Find("Canvas/Label")->GetComponent<Text>();
    // Past the particles' lifetime their number holds steady and the buffers reach their size.
    for (int i = 0; i < 400; ++i) s.engine.Frame(1.f / 60);
    test_support::AllocationScope scope;
    for (int i = 0; i < 60; ++i) {
        // The first pass sets "Hi 6" over the scene's "Hi 5" and the text then alternates, so it
        // changes in each measured frame while its length stays the same.
        label->SetText(i % 2 ? "Hi 5" : "Hi 6");
        s.engine.Frame(1.f / 60);
    }
    EXPECT_EQ(scope.Count(), 0u);
}

// The draw order a frame gives, kept from frame to frame and fixed up where keys changed, is the
// order a full sort of the visible meshes gives: opaque by depth, then see-through ones by sorting
// order and from the back. Checked after moves, adds, removals, sorting-order and visibility
// changes, and a turn of the camera.
TEST(DrawListTest, TheKeptOrderEqualsAFullSortAfterEveryChange) {
    VisualScene s;
    PutMaterials(s);
    SceneObject* root = s.Build(R"({ "name": "Root", "children": [
        { "name": "Camera", "position": [0, 0, -50], "components": [ { "type": "Camera", "orthographicSize": 6 } ] } ] })");
    Camera* camera = root->Find("Camera")->GetComponent<Camera>();
    std::vector<SceneObject*> meshes;
    int made = 0;
    // A fixed seed makes the generator give the same sequence of values on each run.
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        // Unsigned overflow wraps, which this generator depends on. The low eight bits are shifted
        // out because they repeat with short periods. The argument n must be above zero.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // About one mesh in four is glass.
            const bool glass = next(4) == 0;
            // Doubled braces are literal ones for Format. The running number keeps names unique
            // even after meshes are destroyed, so comparing names identifies the objects.
            const std::string json =
                engine::Format(R"({{ "name": "M{0}", "position": [{1}, {2}, {3}], "components": [ {{ "type": "MeshRenderer",
                    "sortingOrder": {4}, "material": "asset:tests/materials/{5}.json" }} ] }})",
                               made++, next(9) - 4, next(9) - 4, next(2000) * 0.01f,
                               glass ? next(3) : 0, glass ? "glass" : "red");
            meshes.push_back(s.Build(json, root));
        }
    };
    // The full sort, worked out here from where each mesh is.
    auto expected = [&] {
        // Tuples compare from left to right: false sorts first, so opaque meshes lead, then
        // sorting order, then depth. The index settles equal depths by creation order and is
        // unique, so the name never decides.
        std::vector<std::pair<std::tuple<bool, int, float, std::size_t>, std::string>> keyed;
        const Vec3 fwd = camera->sceneObject().forward(), eye = camera->sceneObject().position();
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            SceneObject* o = meshes[i];
            auto* r = o->GetComponent<MeshRenderer>();
            // Both checks are needed, since the steps below switch off whole objects as well as
            // single renderers.
            if (!o->ActiveInHierarchy() || !r->enabled()) continue;
            const Vec3 p = o->position() - eye;
            // Beside the view by more than a unit cube's reach (its three edges and a margin).
            const float reach = 3.1f;
            // The 6 is the camera's orthographicSize, half the view's height. At 1080x1920 the
            // half width is 6 * 0.5625 = 3.375, so meshes more than 6.475 to the side are left
            // out. The list must drop the same ones or the comparison fails.
            if (std::fabs(Vec3::Dot(p, camera->sceneObject().right())) > 6 * camera->aspect() + reach ||
                std::fabs(Vec3::Dot(p, camera->sceneObject().up())) > 6 + reach)
                continue;
            const bool glass = r->sharedMaterial()->transparent();
            const float depth = Vec3::Dot(p, fwd);
            // Negating the depth puts the farthest glass first. The sorting order is zeroed for
            // opaque meshes because a step below can give them one, and it must not affect their
            // place.
            keyed.push_back({{glass, glass ? r->sortingOrder() : 0, glass ? -depth : depth, i},
                             o->name()});
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::string> names;
        for (auto& k : keyed) names.push_back(k.second);
        return names;
    };
    auto drawn = [&] {
        s.engine.Frame(1.f / 60);
        const DrawList& dl = s.render().drawList();
        std::vector<std::string> names;
        // Reads from the first opaque mesh to the last transparent one in a single pass, which
        // relies on the two ranges lying side by side in the mesh array.
        for (uint32_t i = dl.views[0].opaque.first; i < dl.views[0].transparent.end(); ++i)
            names.push_back(NameOf(dl.meshes[i].source));
        return names;
    };

    add(120);
    EXPECT_EQ(drawn(), expected()) << "built";
    // Thirty steps run each of the six kinds of change five times. The scene is not rebuilt in
    // between, so a wrong order can also surface in a later step.
    for (int step = 0; step < 30; ++step) {
        switch (step % 6) {
            case 0:  // a few move, some far out of view and back
                for (int k = 0; k < 8; ++k) {
                    SceneObject* o = meshes[static_cast<std::size_t>(next(static_cast<int>(meshes.size())))];
                    // x runs from -15 to 14, well past the sides of the view, so meshes leave the
                    // visible set and may return on a later move.
                    o->SetLocalPosition({static_cast<float>(next(30) - 15), static_cast<float>(next(9) - 4),
                                         next(2000) * 0.01f});
                }
                break;
            case 1:
                // Adds between 3 and 92 meshes.
                add(3 + next(90));  // a handful, or a room's worth sorted at once
                break;
            case 2:  // removed, switched off, renderer disabled
                for (int k = 0; k < 5 && meshes.size() > 10; ++k) {
                    const auto i = static_cast<std::size_t>(next(static_cast<int>(meshes.size())));
                    if (k == 0) {
                        // The pointer is taken from the vector before its entry is erased. Leaving
                        // the entry in place would make the expected order read a destroyed
                        // object.
                        s.engine.DestroyImmediate(meshes[i]);
                        meshes.erase(meshes.begin() + static_cast<std::ptrdiff_t>(i));
                    } else if (k % 2) {
                        // Toggling, unlike plain switching off, lets a later pick bring a mesh
                        // back.
                        meshes[i]->SetActive(!meshes[i]->activeSelf());
                    } else {
                        auto* r = meshes[i]->GetComponent<MeshRenderer>();
                        r->SetEnabled(!r->enabled());
                    }
                }
                break;
            case 3:  // sorting orders and materials change
                for (int k = 0; k < 6; ++k) {
                    auto* r = meshes[static_cast<std::size_t>(next(static_cast<int>(meshes.size())))]
                                  ->GetComponent<MeshRenderer>();
                    r->SetSortingOrder(next(3));
                    // Swapping the material can move a mesh between the opaque and the transparent
                    // range, not just within one.
                    r->SetSharedMaterial(s.assets.Load<Material>(next(2) ? "tests/materials/glass.json"
                                                                         : "tests/materials/red.json"));
                }
                break;
            case 4:  // the camera moves along: no key changes
                // The camera turns about y alone, so its forward has no y part and moving up
                // leaves each depth as it was. What can change is which meshes pass the height
                // test.
                camera->sceneObject().SetLocalPosition(camera->sceneObject().localPosition() +
                                                       Vec3{0, 0.5f, 0});
                break;
            case 5:  // the camera turns a little: sorted anew
                // This replaces the rotation and does not add to it: the yaw goes 5, 11, 17, 23
                // and 29 degrees. Depth then depends on x as well as z, so neighbours can swap.
                camera->sceneObject().SetLocalRotation(Quat::Euler(0, static_cast<float>(step), 0));
                break;
        }
        EXPECT_EQ(drawn(), expected()) << "step " << step;
    }
}

}  // namespace
