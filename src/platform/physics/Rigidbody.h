#pragma once
// A rigid body's motion state: what the app sets and reads (velocity, spin, mass, gravity and
// kinematic flags) is kept on the component.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Rigidbody : public Component {
public:
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
};

}  // namespace platform
