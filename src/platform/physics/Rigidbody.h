#pragma once
// A rigid body: the motion state the app sets and reads (velocity, spin, mass, gravity and
// kinematic flags, drag) and the forces it receives. The fixed physics step (Physics.h) moves a
// dynamic body (not kinematic) with its colliders; a kinematic body moves only when the app
// moves it.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

enum class ForceMode {
    Force,          // mass-scaled, spread over the next physics step
    Acceleration,   // like Force, ignoring mass
    Impulse,        // mass-scaled, applied at once to the velocity
    VelocityChange  // applied at once to the velocity, ignoring mass
};

class Rigidbody : public Component {
public:
    Vector3 velocity{0, 0, 0};
    Vector3 angularVelocity{0, 0, 0};  // radians per second, world axes
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    // Bodies register with the physics world when they wake; a subclass cannot skip it.
    void Awake() final;

    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body (its object) at once.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    // No effect on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, weaker with distance up to `explosionRadius` (0: the
    // full force at any distance); `upwardsModifier` lowers the explosion point for a lift.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Used by the physics step: the acceleration gathered from Force/Acceleration since the
    // last step (cleared by the call).
    Vector3 TakeAcceleration();

private:
    Vector3 pendingAcceleration_{0, 0, 0};
};

}  // namespace platform
