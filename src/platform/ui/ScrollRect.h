#pragma once
// A scroll view: its content object and the scroll position (1 = top).
#include "platform/engine/Component.h"

namespace platform {

class GameObject;

class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    float verticalNormalizedPosition = 1.0f;
    float horizontalNormalizedPosition = 0.0f;
    bool vertical = true, horizontal = false;
};

}  // namespace platform
