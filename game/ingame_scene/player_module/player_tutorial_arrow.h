// PlayerTutorialArrow: one of the four arrows around the character that teach the swipes. It glows
// through its material's emission colour (hidden, shown or dimmed), pulses when its direction is
// taken, and fades its opacity in or out as the direction becomes one the character can or cannot
// turn to next.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerTutorialArrow : public engine::Component {
  public:
    static constexpr std::string_view EmissionId = "_EmissionColor";

    engine::Color fadedColor{0.25f, 0.25f, 0.25f, 1};
    engine::Color showColor = engine::Color::White();
    engine::Color hideColor = engine::Color::Black();

    void Describe(engine::Fields& f) override;
    // Finds the renderer on its own object.
    void Awake() override;

    void HideInstant();
    void Show();
    void Fade();
    // Restarts the pulse from the rest scale.
    void OnSelected();
    void OnUnselectable();
    void OnSelectable();

    engine::Renderer* renderer() const { return renderer_.Get(); }
    const engine::Tween& scaleTween() const { return scaleTween_; }
    const engine::Tween& hideTween() const { return hideTween_; }

  private:
    engine::Renderer& Renderer();
    void GlowTo(engine::Color color);
    void FadeTo(float alpha, float duration);

    engine::Ref<engine::Renderer> renderer_;
    engine::Tween scaleTween_;
    engine::Tween hideTween_;
    // The running glow change; a new one takes over from where it stands.
    engine::Tween glowTween_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
