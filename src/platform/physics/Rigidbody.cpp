/*
 * Turns pushes into motion state in two ways: lasting forces gather in a pending acceleration
 * until the physics step takes it, while impulses change the velocity at once. An explosion
 * becomes one such push. Position and rotation live in the object's transform, so without an
 * object reads give zero or identity and moves do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
constexpr float kMinMass = 1e-7f;
}

void Rigidbody::Awake() { PhysicsWorld::Current().Register(this); }

Vector3 Rigidbody::position() const { return gameObject() ? transform().position() : Vector3(0); }
Quaternion Rigidbody::rotation() const { return gameObject() ? transform().rotation() : math::Identity(); }
void Rigidbody::MovePosition(const Vector3& p) {
    if (gameObject()) transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    if (gameObject()) transform().SetRotation(q);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps a zero or negative mass from dividing by zero or reversing the push.
    float m = std::max(mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / m;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
    Vector3 d = position() - from;
    float dist = glm::length(d);
    if (explosionRadius > 0 && glm::length(position() - explosionPosition) > explosionRadius) return;
    // The cutoff above measures from the given point, this falloff from the lowered one: with
    // radius 10, modifier 3 and a body 4 above the point, dist is 7 and the scale 0.3.
    float scale = explosionRadius > 0 ? std::max(0.0f, 1.0f - dist / explosionRadius) : 1.0f;
    Vector3 dir = dist > 1e-6f ? d / dist : Vector3(0, 1, 0);
    AddForce(dir * explosionForce * scale, mode);
}

Vector3 Rigidbody::TakeAcceleration() {
    Vector3 a = pendingAcceleration_;
    pendingAcceleration_ = Vector3(0);
    return a;
}

}  // namespace platform
