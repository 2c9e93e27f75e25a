#pragma once
// A character controller: an upright capsule (radius, height, around `center`; the object's
// rotation does not turn it) that the app moves with Move(). A move slides along solid
// colliders instead of entering them and tells which sides were touched; isGrounded holds when
// the last move was stopped from below. It meets triggers (their messages go to both sides) but
// pushes no rigid body. Gravity is the caller's.
#include "platform/physics/Collider.h"

namespace platform {

enum CollisionFlags { CollisionNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    // Steepest ground (degrees) that counts as below.
    float slopeLimit = 45.0f;
    // Moves shorter than this are not made.
    float minMoveDistance = 0.001f;

    PhysicsShape WorldShape() const override;
    // Moves by `motion` (world units), sliding along walls; does nothing while the controller
    // is switched off or its object is inactive.
    CollisionFlags Move(const Vector3& motion);
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last move's displacement per second of frame time.
    Vector3 velocity() const { return velocity_; }

private:
    CollisionFlags flags_ = CollisionNone;
    Vector3 velocity_{0, 0, 0};
};

}  // namespace platform
