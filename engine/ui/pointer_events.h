// Pointer events of the UI: what a press, a move or a release delivers, and the interfaces a
// component implements to receive them. An event goes to the hit object or, when it has no
// component taking that event, to its nearest ancestor that has one.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"

namespace engine {

// Pointer ids: touches count from 0; the mouse is kMousePointer.
inline constexpr int kMousePointer = -1;

struct PointerEventData {
    int pointerId = kMousePointer;
    Vec2 position;                  // pixels, origin lower left
    Vec2 pressPosition;             // where the press began
    Ref<SceneObject> pointerPress;  // the object that took the press
    Ref<SceneObject> pointerEnter;  // the object under the pointer
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

}  // namespace engine
