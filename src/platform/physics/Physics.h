#pragma once
// The 3D physics of the headless engine: settings, ray casts and overlap queries over the
// colliders of active objects, and the fixed step.
//
// The step runs every `fixedDeltaTime` of game time (0.02 s), driven by a frame hook of the
// engine after the objects' Update and before their LateUpdate (so a popup that slows the game
// clock slows physics too). Each step: dynamic rigid bodies take gravity, forces and drag and
// move with their colliders, in sub-steps no longer than half their thinnest collider, pushed
// out of solid colliders with a bounce (restitution) and friction; then trigger overlaps and
// solid contacts are compared with the previous step and reported to the components of both
// objects (and of the rigid body's object when the collider sits below it):
// OnTriggerEnter/Stay/Exit(Collider*) and OnCollisionEnter/Stay/Exit(const Collision&).
// As usual, a trigger pair needs a rigid body or a character controller on one side; a solid
// contact needs a dynamic body on one side. A pair whose collider is switched off or whose
// object goes inactive ends with Exit; a destroyed collider's pairs end silently.
#include <limits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Settings (ResetSettings restores these defaults).
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline float fixedDeltaTime = 0.02f;
    // Most fixed steps one frame catches up; time beyond it is dropped.
    static inline int maxStepsPerFrame = 16;
    static inline bool queriesHitTriggers = true;
    // Off: the frame hook runs no step (Simulate still does).
    static inline bool autoSimulation = true;
    // Closing speeds below this do not bounce.
    static inline float bounceThreshold = 2.0f;
    // Shapes this close count as touching.
    static inline float defaultContactOffset = 0.01f;
    static void ResetSettings();

    // The nearest collider on the ray within maxDistance whose object's layer is in layerMask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // One step of `step` seconds now, outside the frame hook (tests, manual stepping).
    static void Simulate(float step);
};

}  // namespace platform
