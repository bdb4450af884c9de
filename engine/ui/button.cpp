/*
 * Pointer clicks and calls from code meet in Press, so both are dropped while the button is not
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/assets/fields.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Describe(Fields& f) {
    Selectable::Describe(f);
    f("onClick", onClick_);
}

}  // namespace engine
