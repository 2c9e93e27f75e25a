#pragma once
// Turns a figure's container slowly about its own up axis while it spins.
#include "core/BasicObject.h"
#include "platform/math/Math.h"

class RotateController : public BasicObject {
public:
    // Spins about the container's up axis.
    void StartRotate();
    // Stops, and the container's world rotation is back to none.
    void StopRotate();
    void Update() override;

    platform::Vector3 _rotation{0, 0, 0};
    // Degrees per second (set in the scene).
    float _speed = 30.0f;
    bool bRotating = false;
};
