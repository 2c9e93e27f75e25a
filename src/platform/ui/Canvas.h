#pragma once
// The root of a UI tree: its scale factor turns screen pixels into canvas units (a canvas
// point is (screen point - screen size / 2) / scaleFactor, the canvas centre being its origin,
// as the 2D colliders place their shapes). With a canvas scaler on the same object the factor
// follows the screen and the scaler's reference resolution, matched between width (0) and
// height (1) on a logarithmic scale; without one it is `fixedScaleFactor`.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Canvas : public Component {
public:
    float fixedScaleFactor = 1.0f;
    int sortingOrder = 0;

    float scaleFactor() const;
    // Screen pixels (from the bottom left) to this canvas's units.
    Vector2 ScreenToCanvasPoint(const Vector2& screenPoint) const;
    Vector2 CanvasToScreenPoint(const Vector2& canvasPoint) const;
};

}  // namespace platform
