#pragma once
// A chest's answer bubble: the image of the ball colour the question asks about.
#include <array>

#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MemoBoxController : public BasicObject {
public:
    // Only the image of colour `colorNum` (0 red, 1 yellow, 2 blue) shown.
    void ShowBall(int colorNum);

    // Ball images by colour number (set in the scene).
    std::array<platform::Ref<platform::GameObject>, 3> ballImages;
};
