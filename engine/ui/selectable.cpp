/*
 * Turns pointer events and the interactable switch into a state colour on the target graphic. The
 * handlers keep two flags, pressed_ and hovered_; CurrentTint ranks the states and UpdateTint
 * pushes the result. The tint is pushed rather than polled, so a change made elsewhere, such as in
 * a canvas group or the selection, shows only after the next UpdateTint call.
 */
#include "engine/ui/selectable.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::ColorBlock::Describe(Fields& f) {
    f("normalColor", normalColor);
    f("highlightedColor", highlightedColor);
    f("pressedColor", pressedColor);
    f("selectedColor", selectedColor);
    f("disabledColor", disabledColor);
    f("colorMultiplier", colorMultiplier);
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Walks from this object to the root. Every enabled group on one object is asked before
    // ignoreParents ends the walk, so a sibling group can still refuse.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
        bool ignoreParents = false;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
                g && g->enabled()) {
                if (!g->interactable()) return false;
                ignoreParents = ignoreParents || g->ignoreParentGroups();
            }
        if (ignoreParents) break;
    }
    return true;
}

Color Selectable::CurrentTint() const {
    Color c = colors_.normalColor;
    // The order is the priority: disabled beats pressed, then highlighted, then selected. A press
    // dragged off the control does not count as pressed until the pointer returns.
    if (!IsInteractable()) {
        c = colors_.disabledColor;
    } else if (isPressed()) {
        c = colors_.pressedColor;
    } else if (hovered_) {
        c = colors_.highlightedColor;
    } else if (Engine::HasCurrent()) {
        auto* es = sceneObject().engine().FindSystem<EventSystem>();
        if (es && es->currentSelectedGameObject() == &sceneObject()) c = colors_.selectedColor;
    }
    return c * colors_.colorMultiplier;
}

void Selectable::UpdateTint() {
    if (!tintColors_) return;
    if (Graphic* g = targetGraphic_.Get()) {
        Color c = CurrentTint();
        // The multiplier brightens colour, never alpha beyond opaque.
        if (c.a > 1) c.a = 1;
        g->SetTint(c);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateTint();
}

// Clears the flag without asking IsInteractable, so a control disabled during a press does not
// stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    UpdateTint();
}

void Selectable::Describe(Fields& f) {
    f("interactable", interactable_);
    f("targetGraphic", targetGraphic_);
    // The flag doubles as the enum value: false is "None", true is "ColorTint".
    f.Enum("transition", tintColors_, {{"None", 0}, {"ColorTint", 1}});
    f("colors", colors_);
}

void Selectable::Awake() {
    // A graphic named in the data is kept; otherwise one on the same object is used.
    if (!targetGraphic_) targetGraphic_ = sceneObject().GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::OnDisable() {
    // An exit or release may not arrive while disabled, so neither flag may survive into the next
    // enable.
    pressed_ = false;
    hovered_ = false;
}

}  // namespace engine
