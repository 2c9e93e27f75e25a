#pragma once
// A light: colour, intensity and range as readable state.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

}  // namespace platform
