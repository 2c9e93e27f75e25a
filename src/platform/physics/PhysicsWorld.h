#pragma once
// The physics world of the current engine: the registered colliders and rigid bodies, the
// contacts of the last step, and the fixed step itself (see Physics.h for what a step does).
// A new engine (Engine::Reset) gets a fresh world on first use.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsShape.h"

namespace platform {

class Collider;
class Collider2D;
class Rigidbody;

class PhysicsWorld {
public:
    static PhysicsWorld& Current();

    std::uint64_t Register(Collider* c);
    std::uint64_t Register(Collider2D* c);
    void Register(Rigidbody* b);

    // Colliders that take part now (alive, enabled, on active objects), in registration order.
    std::vector<Collider*> ActiveColliders();
    std::vector<Collider2D*> ActiveColliders2D();

    // A trigger overlap seen between steps (a character controller's move); it counts in the
    // next step as if seen there.
    void NoteTriggerTouch(Collider* a, Collider* b);

    // Runs the fixed steps due by the game clock (the engine's frame hook).
    void RunDueSteps();
    void Step(float dt);
    std::uint64_t StepCount() const { return stepCount_; }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider> a, b;  // a has the lower id
        Collision forA, forB;
    };
    struct Entry;

    void StepBodies(float dt, std::vector<Entry>& entries, std::map<Key, Pair>& touchingTriggers,
                    std::map<Key, Pair>& touchingSolids);
    void Report(std::map<Key, Pair>& previous, std::map<Key, Pair>& current, bool triggers);
    void Step2D();

    std::uint64_t generation_ = 0;
    int hook_ = 0;
    double simulatedTo_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t stepCount_ = 0;
    bool stepping_ = false;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Collider2D>> colliders2D_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::map<Key, Pair> triggers_, solids_, notedTouches_;
    std::map<Key, std::pair<Ref<Collider2D>, Ref<Collider2D>>> triggers2D_;
};

}  // namespace platform
