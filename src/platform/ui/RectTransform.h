#pragma once
// The 2D placement of a UI element, beside the object's transform.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class RectTransform : public Component {
public:
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 offsetMin{0, 0};
    Vector2 offsetMax{0, 0};
};

}  // namespace platform
