// EventSystem: routes pointer presses, moves and releases (pixel positions, origin lower left,
// one state per pointer id) to the UI. Each event hits the topmost raycast-target graphic of the
// enabled canvases (overlays above camera canvases above world canvases; within a canvas, later
// in the hierarchy is higher), skipping what a canvas group with `blocksRaycasts` off or a rect
// mask hides. Then:
// - press: OnPointerDown to the hit object or its nearest ancestor taking it; the selection
//   becomes the nearest interactable Selectable (or nothing);
// - release: OnPointerUp to the object that took the press, and OnPointerClick when the release
//   hits the same click target as the press (press inside, release outside is no click);
// - enter and leave: to the objects under the pointer and their ancestors as the hit changes
//   (a touch leaves when it is lifted; the mouse keeps hovering).
// The platform's input feeds it through engine input; tests and scripts may call it directly.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Canvas;
class Graphic;

class EventSystem : public EngineSystem {
  public:
    EventSystem();
    ~EventSystem() override;

    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);

    // The topmost UI object under a pixel (the hit graphic's object), or null.
    SceneObject* Raycast(Vec2 position);
    // Whether the pointer's last event was over a UI object.
    bool IsPointerOverGameObject(int pointerId = kMousePointer) const;
    // "A UI element is selected": the control chosen by the last press, until a press elsewhere.
    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* obj);

    // Centre of a UI object's rectangle in screen pixels (for scripts that click by name);
    // false when it is no laid-out UI object under a screen canvas.
    static bool ScreenCenter(const SceneObject& uiObject, Vec2& out);

    // Runs after engine input: turns this frame's touches (or, with no finger down, the primary
    // mouse button and the mouse position) into pointer events.
    int Priority() const override { return 50; }
    void BeginFrame() override;

  private:
    struct PointerState {
        int id = 0;
        bool down = false;
        Vec2 position, pressPosition;
        Ref<SceneObject> over;   // hit of the last event
        Ref<SceneObject> enter;  // hovered object that received enter
        Ref<SceneObject> press;
        Ref<SceneObject> click;
    };
    PointerState& State(int id);
    void UpdateHover(PointerState& st, SceneObject* hit);
    PointerEventData MakeData(const PointerState& st) const;

    std::vector<PointerState> pointers_;
    std::vector<Canvas*> canvases_;
    Ref<SceneObject> selected_;
    Vec2 lastMouse_{-1, -1};
};

}  // namespace engine
