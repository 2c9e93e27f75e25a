#pragma once
// The chest quiz's ready popup: the image of the ball colours in play at the level.
#include <array>

#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MemoBoxReadyController : public BasicObject {
public:
    // Level 10 shows image 2; other levels image (level - 1) mod 3.
    void SetLevel(int level);

    // Images of one, two and three colours (set in the scene).
    std::array<platform::Ref<platform::GameObject>, 3> balls;
};
