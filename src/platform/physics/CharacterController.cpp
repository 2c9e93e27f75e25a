/*
 * Moves an upright capsule through the active colliders in small steps, pushing it out of solids
 * and noting the triggers it touches. Nearby colliders are gathered once, the steps work on a
 * local copy of the shape, and the transform is written only at the end, together with the
 * velocity and contact flags of the whole move.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// The axis stays on world Y whatever the object's rotation; only position and scale are taken from
// the transform.
PhysicsShape CharacterController::WorldShape() const {
    Vector3 s = gameObject() ? glm::abs(transform().lossyScale()) : Vector3(1);
    float r = radius * std::max(s.x, s.z);
    float half = std::max(0.0f, height * s.y * 0.5f - r);
    Vector3 c = gameObject() ? transform().TransformPoint(center) : center;
    return PhysicsShape::Capsule(c - Vector3(0, half, 0), c + Vector3(0, half, 0), r);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!Participates()) return CollisionNone;
    float length = glm::length(motion);
    // A NaN or infinite motion is dropped before it can reach the transform; flags and velocity
    // keep their last values.
    if (!std::isfinite(length)) return CollisionNone;
    PhysicsWorld& world = PhysicsWorld::Current();
    PhysicsShape me = WorldShape();
    if (length < minMoveDistance) {
        flags_ = CollisionNone;
        velocity_ = Vector3(0);
        return flags_;
    }
    // What the sweep can reach, found once.
    Bounds reach = me.bounds();
    Bounds end = reach;
    end.center += motion;
    reach.Encapsulate(end);
    // Adds a little slack around the box that covers both start and end.
    reach.Expand(0.1f);
    struct Other {
        Collider* c;
        PhysicsShape shape;
    };
    std::vector<Other> solids, triggers;
    for (Collider* c : world.ActiveColliders()) {
        if (c == this || c->gameObject() == gameObject()) continue;
        PhysicsShape s = c->WorldShape();
        if (!reach.Intersects(s.bounds())) continue;
        (c->isTrigger ? triggers : solids).push_back({c, s});
    }
    float step = std::max(0.01f, me.radius * 0.5f);
    // Steps of at most half the radius keep the capsule from jumping over thin solids: radius 0.5
    // and a motion of 1 give 4 steps of 0.25. Past 256 steps the pieces grow longer.
    int substeps = std::clamp(static_cast<int>(std::ceil(length / step)), 1, 256);
    Vector3 piece = motion / static_cast<float>(substeps);
    // A contact counts as ground when its normal is within the slope limit of straight up; 45
    // degrees needs a y of about 0.707.
    float groundCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::Deg2Rad);
    int flags = CollisionNone;
    Vector3 moved(0);
    auto shift = [&](const Vector3& d) {
        me.p0 += d;
        me.p1 += d;
        me.center += d;
        moved += d;
    };
    for (int s = 0; s < substeps; ++s) {
        shift(piece);
        // Leaving one solid can push the capsule into another, so this repeats until nothing
        // pushes, four times at most.
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (auto& o : solids) {
                ShapeContact k;
                if (!PhysicsShape::Overlap(me, o.shape, &k) || k.depth <= 1e-6f) continue;
                shift(k.normal * k.depth);
                pushed = true;
                if (k.normal.y >= groundCos)
                    flags |= CollidedBelow;
                else if (k.normal.y <= -groundCos)
                    flags |= CollidedAbove;
                else
                    flags |= CollidedSides;
            }
            if (!pushed) break;
        }
        // Tested after every step, so a trigger crossed in mid-move is noted too.
        for (auto& o : triggers)
            if (PhysicsShape::Overlap(me, o.shape)) world.NoteTriggerTouch(this, o.c);
    }
    transform().SetPosition(transform().position() + moved);
    double dt = Time::deltaTime();
    // Based on the distance really covered, pushes included, so walking into a wall lowers it.
    velocity_ = dt > 0 ? moved / static_cast<float>(dt) : Vector3(0);
    flags_ = static_cast<CollisionFlags>(flags);
    return flags_;
}

}  // namespace platform
