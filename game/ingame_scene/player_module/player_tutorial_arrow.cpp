/*
 * Runs three independent tweens on one arrow: emission colour, opacity and scale. Each has its own
 * handle, so a pulse, a glow change and a fade can overlap, while a new change of one kind first
 * kills the running one of that kind.
 */
#include "game/ingame_scene/player_module/player_tutorial_arrow.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/tweens.h"

namespace corvant::tessel::ingame_scene::player_module {

namespace {
constexpr float kGlowDuration = 0.5f;
constexpr float kPulseDuration = 0.3f;
constexpr float kSelectableFade = 0.2f;
constexpr float kUnselectableFade = 0.8f;
}  // namespace

void PlayerTutorialArrow::Describe(engine::Fields& f) {
    f("fadedColor", fadedColor);
    f("showColor", showColor);
    f("hideColor", hideColor);
}

void PlayerTutorialArrow::Awake() {
    renderer_ = GetComponent<engine::Renderer>();
}

engine::Renderer& PlayerTutorialArrow::Renderer() {
    return engine::Require(*this, renderer_.Get(), "a renderer on its object");
}

void PlayerTutorialArrow::HideInstant() {
    // A glow still running would write its own colour over hideColor on its next step.
    glowTween_.Kill();
    Renderer().material().SetColor(EmissionId, hideColor);
}

void PlayerTutorialArrow::Show() {
    GlowTo(showColor);
}

void PlayerTutorialArrow::Fade() {
    GlowTo(fadedColor);
}

void PlayerTutorialArrow::GlowTo(engine::Color color) {
    engine::Renderer& r = Renderer();
    glowTween_.Kill();
    glowTween_ = engine::RenderTweens::Color(r, EmissionId, color, kGlowDuration);
}

void PlayerTutorialArrow::OnSelected() {
    // A pulse killed midway leaves the object at an in-between scale, and the next punch would
    // start from there; going back to 1 keeps quick turns from adding up.
    if (scaleTween_.IsActive()) {
        scaleTween_.Kill();
        sceneObject().SetLocalScale({1, 1, 1});
    }
    scaleTween_ = engine::Tweens::PunchScale(sceneObject(), {1, 1, 1}, kPulseDuration, 0, 0.f);
}

void PlayerTutorialArrow::OnSelectable() {
    FadeTo(1, kSelectableFade);
}

void PlayerTutorialArrow::OnUnselectable() {
    FadeTo(0, kUnselectableFade);
}

void PlayerTutorialArrow::FadeTo(float alpha, float duration) {
    engine::Renderer& r = Renderer();
    // Showing and hiding share this handle, so when turns follow each other quickly the latest
    // call decides the final opacity.
    if (hideTween_.IsActive()) hideTween_.Kill();
    hideTween_ = engine::RenderTweens::Fade(r, alpha, duration);
}

}  // namespace corvant::tessel::ingame_scene::player_module
