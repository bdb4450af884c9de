/*
 * Checks the ready-made tweens for UI, materials and physics bodies against the components they
 * drive. Each test builds its own engine and objects, starts the tweens, runs a counted number of
 * 1/60 s frames and compares the component's state with the expected value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/physics_tweens.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Frame(1.f / 60.f);
}

TEST(ShortcutTweensTest, CanvasGroupAlphaAndAnchoredPosition) {
    Engine engine;
    engine.SetFailFast(true);
    auto* panel = engine.CreateObject("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({10, 20});
    Tween fade = UiTweens::Fade(*group, 0.f, 0.3f);
    UiTweens::AnchorMove(*rect, {-50, 0}, 0.3f).SetEase(Ease::Linear);
    Frames(engine, 9);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);  // out-quad half-way
    // Linear and half-way: from 10 to -50 the middle is -20.
    EXPECT_NEAR(rect->anchoredPosition().x, -20.f, 1e-3f);
    Frames(engine, 9);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{-50, 0}));
    EXPECT_FALSE(fade.IsActive());

    // Bound to the group: destroying it ends the fade.
    Tween again = UiTweens::Fade(*group, 1.f, 1.f);
    engine.Destroy(group);
    Frames(engine, 2);
    EXPECT_FALSE(again.IsActive());
}

TEST(ShortcutTweensTest, MaterialColoursChangeOnlyTheRenderersOwnCopy) {
    Engine engine;
    engine.SetFailFast(true);
    auto shared = std::make_shared<Material>(Color{1, 1, 1, 0});
    auto* arrow = engine.CreateObject("Arrow")->AddComponent<MeshRenderer>();
    auto* other = engine.CreateObject("Other")->AddComponent<MeshRenderer>();
    arrow->SetSharedMaterial(shared);
    other->SetSharedMaterial(shared);
    // Both tweens act on the same renderer, so the second must write to the copy the first uses,
    // or one of the two results would be lost.
    RenderTweens::Color(*arrow, Material::kEmissionColor, Color{0, 1, 0, 1}, 0.5f);
    RenderTweens::Fade(*arrow, 1.f, 0.2f);
    Frames(engine, 30);
    EXPECT_EQ(arrow->material().GetColor(Material::kEmissionColor), (Color{0, 1, 0, 1}));
    EXPECT_EQ(arrow->material().alpha(), 1.f);
    // The other renderer still shows the starting alpha of 0.
    EXPECT_EQ(other->sharedMaterial()->alpha(), 0.f);
    EXPECT_EQ(shared->GetColor(Material::kEmissionColor),
              Color::Black());  // the asset keeps its own
}

TEST(ShortcutTweensTest, PhysicsBodyMovesToAWorldPosition) {
    Engine engine;
    engine.SetFailFast(true);
    auto* parent = engine.CreateObject("Room");
    // The offset parent tells world from local space: reaching world z = 4 means a local z of -6,
    // while a target taken as local would end at z = 14.
    parent->SetPosition({0, 0, 10});
    auto* piece = engine.CreateObject("Piece", parent);
    auto* body = piece->AddComponent<BoxCollider>();
    PhysicsTweens::MoveBody(*body, {3, 0, 4}, 4.f);
    // 240 frames are exactly the 4 s of the move.
    Frames(engine, 240);
    EXPECT_EQ(piece->position(), (Vec3{3, 0, 4}));
}

}  // namespace
