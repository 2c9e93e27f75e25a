#pragma once
// Pointer events of the UI: press, release, click, begin drag, drag and end drag, sent to the
// components of the UI object under the pointer. A component that wants them derives from the
// handler interfaces beside its component base:
//
//   class Piece : public Component, public IBeginDragHandler, public IDragHandler { ... };
//
// The object under a screen point is the last one drawn there (depth-first order of its
// canvas, canvases by sortingOrder, then by root order) among the active objects with a rect
// transform and an enabled image or raw image that is a raycast target, outside any canvas
// group that does not block raycasts. An event goes to the first object from the hit object
// up through its parents that has an enabled handler for it.
//
// A gesture is reported with PointerDown, PointerMove and PointerUp (or the Click and Drag
// shortcuts); each event is delivered at once, on the main thread. A drag begins once the
// pointer has moved kDragThreshold pixels from where it went down; the first drag event's
// delta covers the whole move since the press. A release after a drag ends the drag and is no
// click; a release without a drag on the press's click handler is a click. Every report also
// reaches the polled pointer state (PointerInput.h), as the primary pointer.
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace platform {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, from the bottom left
    Vector2 delta{0, 0};          // movement since the previous drag event (or the press)
    Vector2 pressPosition{0, 0};
    bool dragging = false;
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class PointerEvents {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The UI object under a screen point, or null.
    static GameObject* RaycastUI(const Vector2& screenPoint);
    // The screen point of an object's pivot (through its root canvas; the screen centre is the
    // canvas origin).
    static Vector2 ScreenPointOf(const GameObject* uiObject);

    static void PointerDown(const Vector2& screenPoint);
    static void PointerMove(const Vector2& screenPoint);
    static void PointerUp(const Vector2& screenPoint);
    // Down and up at one point.
    static void Click(const Vector2& screenPoint);
    // Down at `from`, `steps` equal moves to `to`, up at `to`.
    static void Drag(const Vector2& from, const Vector2& to, int steps = 4);
    // True between a PointerDown and its PointerUp.
    static bool Pressed();
};

}  // namespace platform
