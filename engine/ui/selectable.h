// Selectable: a UI control that reacts to the pointer (the base of Button). It tints its target
// graphic by state (normal, highlighted under the pointer, pressed, selected, disabled) and is
// interactable only while its own switch and every canvas group above it allow.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
        float colorMultiplier = 1;
        void Describe(Fields& f);
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own switch, enabled and active, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    bool isPressed() const { return pressed_ && hovered_; }
    bool isHighlighted() const { return hovered_; }
    // The colour for the current state, applied to the target graphic's tint.
    Color CurrentTint() const;
    void UpdateTint();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

  protected:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool tintColors_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
