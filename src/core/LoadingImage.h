#pragma once
// A spinner: turns counter-clockwise on screen about the axis facing the viewer, in game time.
#include "platform/engine/Component.h"

class LoadingImage : public platform::Component {
public:
    // Degrees per second.
    float rotationSpeed = 400.0f;

    void Update() override;
};
