/*
 * Answers ray and overlap queries against the 3D colliders the physics world lists as active. The
 * queries share one filter, ForQueried, which walks that list, drops colliders by layer and
 * trigger setting, and hands the rest to a callback. The callback tests the world shape and
 * gathers what the query needs: the nearest hit, all hits for sorting, or the overlapping
 * colliders in list order. The settings are static, so a change reaches the whole program.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// The range check comes before the shift, which is undefined for a negative count or one of 32 and
// more. Layer 2 against mask ~4 finds its bit cleared and fails. The collider must have an object.
bool InMask(const Collider* c, int mask) {
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

template <class F>
void ForQueried(int layerMask, QueryTriggerInteraction q, F&& f) {
    bool triggers = HitsTriggers(q);
    for (Collider* c : PhysicsWorld::Current().ActiveColliders()) {
        if (!InMask(c, layerMask) || (c->isTrigger && !triggers)) continue;
        f(c);
    }
}

std::vector<Collider*> OverlapShape(const PhysicsShape& shape, int layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    ForQueried(layerMask, q, [&](Collider* c) {
        if (PhysicsShape::Overlap(shape, c->WorldShape())) out.push_back(c);
    });
    return out;
}

}  // namespace

// Repeats the initial values from the class declaration, so the two lists must be changed
// together.
void Physics::ResetSettings() {
    gravity = {0.0f, -9.81f, 0.0f};
    fixedDeltaTime = 0.02f;
    maxStepsPerFrame = 16;
    queriesHitTriggers = true;
    autoSimulation = true;
    bounceThreshold = 2.0f;
    defaultContactOffset = 0.01f;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    bool found = false;
    float best = maxDistance;
    ForQueried(layerMask, q, [&](Collider* c) {
        RaycastHit h;
        // `best` shrinks with each hit, so farther colliders are refused by their own ray test.
        // `!found` admits a first hit at exactly maxDistance; at equal distances the earlier
        // collider stays.
        if (c->Raycast(ray, h, best) && (!found || h.distance < best)) {
            hit = h;
            best = h.distance;
            found = true;
        }
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    RaycastHit unused;
    return Raycast(ray, unused, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    ForQueried(layerMask, q, [&](Collider* c) {
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) out.push_back(h);
    });
    // Stable, so hits at equal distance stay in the order the colliders were visited.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return OverlapShape(PhysicsShape::Sphere(position, radius), layerMask, q);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
    return OverlapShape(PhysicsShape::Box(center, orientation, halfExtents), layerMask, q);
}

void Physics::Simulate(float step) { PhysicsWorld::Current().Step(step); }

}  // namespace platform
