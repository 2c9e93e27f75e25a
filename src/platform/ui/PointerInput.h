#pragma once
// The pointer as scripts poll it in their Update: button 0 is the primary pointer (the mouse
// button or the first touch). "Down" and "Up" hold for exactly one frame: the frame in progress
// when the change is reported during a frame, else the next frame. The shell and the tests
// report the pointer here (PointerEvents.h does it for whole gestures).
#include "platform/math/Math.h"

namespace platform {

class PointerInput {
public:
    static constexpr int kButtons = 3;

    // The button went down in this frame.
    static bool GetMouseButtonDown(int button);
    // The button is held.
    static bool GetMouseButton(int button);
    // The button was released in this frame.
    static bool GetMouseButtonUp(int button);
    // The pointer's screen position in pixels (x right, y up, from the bottom left; z is 0).
    static Vector3 mousePosition();

    // ---- reports of the device ----
    static void ReportPointerDown(const Vector2& screenPoint, int button = 0);
    static void ReportPointerMove(const Vector2& screenPoint);
    static void ReportPointerUp(const Vector2& screenPoint, int button = 0);
    // Nothing held, pointer at the origin (a fresh engine starts so too).
    static void Reset();
};

}  // namespace platform
