// Button: a selectable that reports a click (press and release on it) while interactable.
// Designers list actions in "onClick"; code adds listeners to onClick(). Actions run first,
// then code listeners, in the order they were added.
#pragma once

#include "engine/assets/scene_event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    SceneEvent& onClick() { return onClick_; }
    // Clicks the button as the pointer would (ignored while not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void Describe(Fields& f) override;

  private:
    SceneEvent onClick_;
};

}  // namespace engine
