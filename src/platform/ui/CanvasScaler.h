#pragma once
// The canvas scaler: the reference resolution and how width and height are matched.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.0f;
};

}  // namespace platform
