/*
 * Advances the simulation in fixed slices of game time and turns the touching pairs it finds into
 * enter, stay and exit messages. A frame hook calls RunDueSteps, which calls Step for each slice
 * that is due. Step takes a snapshot of the active colliders, lets StepBodies move the dynamic
 * bodies and resolve their contacts, and then has Report compare the touching pairs with those of
 * the step before; Step2D does the same comparison for 2D triggers. Pairs are keyed with the lower
 * physicsId first, so one pair has one key whichever side finds it. Messages can destroy objects,
 * so pairs hold Refs that are checked again before use.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerListener2D.h"

namespace platform {

// One collider as seen by a single step. The raw pointers are used before Report sends the first
// message, so handlers cannot invalidate them while they are needed.
struct PhysicsWorld::Entry {
    Collider* c = nullptr;
    GameObject* obj = nullptr;
    Rigidbody* body = nullptr;  // the body it moves with, if any
    bool dynamic = false;       // moved by the step
    bool mover = false;         // a body (also kinematic) or a character controller
    bool trigger = false;
    PhysicsShape shape;
    Bounds bounds;

    // The cached shape and bounds go stale as soon as the object moves; call this after each
    // change of position or rotation, or later pair tests use the old place.
    void Refresh() {
        shape = c->WorldShape();
        bounds = shape.bounds();
    }
};

namespace {

enum class Kind { Enter, Stay, Exit };

std::unique_ptr<PhysicsWorld>& Slot() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

// Calls `call` for the components of the collider's own object and, when the attached body sits on
// a different object, for those of that object too. Dead or inactive objects are passed over.
template <class F>
void ForReceivers(Collider* self, F&& call) {
    GameObject* own = self->gameObject();
    if (!own) return;
    GameObject* targets[2] = {own, nullptr};
    if (Rigidbody* body = self->attachedRigidbody())
        if (body->gameObject() != own) targets[1] = body->gameObject();
    for (GameObject* g : targets) {
        if (!g || !g->IsAlive() || !g->activeInHierarchy()) continue;
        // Handlers may add or destroy components, so the loop runs over a copy of Refs instead of
        // the live list, and destroyed ones are skipped.
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components()) comps.push_back(c.get());
        for (auto& r : comps)
            if (Component* c = r.get()) call(c);
    }
}

// One receiver may destroy `other`; the Ref then turns empty and the remaining receivers get no
// call with a dangling pointer.
void DeliverTrigger(Collider* self, Collider* other, Kind kind) {
    Ref<Collider> otherRef(other);
    ForReceivers(self, [&](Component* c) {
        if (!otherRef) return;
        switch (kind) {
            case Kind::Enter: c->OnTriggerEnter(other); break;
            case Kind::Stay: c->OnTriggerStay(other); break;
            case Kind::Exit: c->OnTriggerExit(other); break;
        }
    });
}

// `data` is a copy that is completed for the side of `self`, so normal, impulse and relative
// velocity must already be given from that side. An exit carries no contacts, but keeps the
// velocity and impulse of the last step in which the pair touched.
void DeliverCollision(Collider* self, Collider* other, Kind kind, Collision data) {
    data.collider = other;
    data.gameObject = other->gameObject();
    data.rigidbody = other->attachedRigidbody();
    if (kind == Kind::Exit) data.contacts.clear();
    for (auto& cp : data.contacts) {
        cp.thisCollider = self;
        cp.otherCollider = other;
    }
    Ref<Collider> otherRef(other);
    ForReceivers(self, [&](Component* c) {
        if (!otherRef) return;
        switch (kind) {
            case Kind::Enter: c->OnCollisionEnter(data); break;
            case Kind::Stay: c->OnCollisionStay(data); break;
            case Kind::Exit: c->OnCollisionExit(data); break;
        }
    });
}

// Unlike the 3D messages, these go to the collider's own object alone, and there to the components
// that implement TriggerListener2D.
void DeliverTrigger2D(Collider2D* self, Collider2D* other, Kind kind) {
    GameObject* g = self->gameObject();
    if (!g || !g->activeInHierarchy()) return;
    Ref<Collider2D> otherRef(other);
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components()) comps.push_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        // The cast also yields null for a component destroyed by an earlier listener.
        auto* listener = dynamic_cast<TriggerListener2D*>(c);
        if (!listener || !otherRef) continue;
        switch (kind) {
            case Kind::Enter: listener->OnTriggerEnter2D(other); break;
            case Kind::Stay: listener->OnTriggerStay2D(other); break;
            case Kind::Exit: listener->OnTriggerExit2D(other); break;
        }
    }
}

// Plain average for friction and bounciness: 0.2 against 0.6 gives 0.4.
float Combine(float a, float b) { return (a + b) * 0.5f; }

}  // namespace

// Creates the world on first use and replaces it when the engine's generation changes. Simulated
// time starts at the present game time, so a new world has no backlog of steps to catch up on.
PhysicsWorld& PhysicsWorld::Current() {
    auto& slot = Slot();
    Engine& engine = Engine::Get();
    if (!slot || slot->generation_ != engine.Generation()) {
        slot = std::make_unique<PhysicsWorld>();
        slot->generation_ = engine.Generation();
        slot->simulatedTo_ = engine.clock().GameTime();
        slot->hook_ = engine.AddFrameHook([] { PhysicsWorld::Current().RunDueSteps(); });
    }
    return *slot;
}

// The id orders the two sides of a pair. The counter is shared with the 2D colliders.
std::uint64_t PhysicsWorld::Register(Collider* c) {
    colliders_.push_back(c);
    return nextId_++;
}

std::uint64_t PhysicsWorld::Register(Collider2D* c) {
    colliders2D_.push_back(c);
    return nextId_++;
}

void PhysicsWorld::Register(Rigidbody* b) { bodies_.push_back(b); }

// Drops the Refs of destroyed colliders first, which makes the unchecked r.get() below valid, then
// returns those that take part, in order of registration.
std::vector<Collider*> PhysicsWorld::ActiveColliders() {
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (auto& r : colliders_)
        if (Collider* c = r.get(); c->Participates()) out.push_back(c);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::ActiveColliders2D() {
    std::erase_if(colliders2D_, [](const Ref<Collider2D>& r) { return !r; });
    std::vector<Collider2D*> out;
    out.reserve(colliders2D_.size());
    for (auto& r : colliders2D_)
        if (Collider2D* c = r.get(); c->Participates()) out.push_back(c);
    return out;
}

// Remembers a touch until the next Step merges it with the pairs found there. Null, identical and
// repeated pairs are ignored.
void PhysicsWorld::NoteTriggerTouch(Collider* a, Collider* b) {
    if (!a || !b || a == b) return;
    if (a->physicsId() > b->physicsId()) std::swap(a, b);
    Key key{a->physicsId(), b->physicsId()};
    if (!notedTouches_.count(key)) notedTouches_[key] = Pair{a, b, {}, {}};
}

void PhysicsWorld::RunDueSteps() {
    double now = Engine::Get().clock().GameTime();
    if (!Physics::autoSimulation) {
        // Keeps simulated time level with the clock, so switching automatic simulation back on
        // does not release a burst of old steps.
        simulatedTo_ = now;
        return;
    }
    // The lower limit keeps the loop below advancing even if the setting is zero or negative.
    double fixed = std::max(1e-4, static_cast<double>(Physics::fixedDeltaTime));
    int steps = 0;
    // The remainder stays for later frames: with a step of 0.02, simulated time 1.00 and now 1.05,
    // two steps run and 0.01 is left over. The small tolerance keeps rounding from delaying a step
    // that is just due.
    while (simulatedTo_ + fixed <= now + 1e-9) {
        if (steps >= std::max(1, Physics::maxStepsPerFrame)) {
            simulatedTo_ = now;  // too far behind: drop the rest
            break;
        }
        simulatedTo_ += fixed;
        Step(static_cast<float>(fixed));
        ++steps;
    }
}

// Zero, negative and NaN dt do nothing. The 3D pairs are complete before any message goes out, so
// what handlers change in 3D is seen by the next step; Step2D gathers its colliders afterwards and
// does see changes made by the 3D handlers.
void PhysicsWorld::Step(float dt) {
    // A step asked for from inside a contact message waits for the next one.
    if (!(dt > 0) || stepping_) return;
    stepping_ = true;
    ++stepCount_;
    std::vector<Entry> entries;
    for (Collider* c : ActiveColliders()) {
        Entry e;
        e.c = c;
        e.obj = c->gameObject();
        e.body = c->attachedRigidbody();
        e.dynamic = e.body && !e.body->isKinematic;
        e.mover = e.body || dynamic_cast<CharacterController*>(c) != nullptr;
        e.trigger = c->isTrigger;
        e.Refresh();
        entries.push_back(std::move(e));
    }
    std::map<Key, Pair> touchingTriggers, touchingSolids;
    StepBodies(dt, entries, touchingTriggers, touchingSolids);

    // Triggers met by kinematic bodies and character controllers where they stand now.
    for (auto& e : entries) {
        if (!e.mover || e.dynamic) continue;
        for (auto& o : entries) {
            // Pairs with a dynamic body belong to StepBodies. Colliders of the same object or the
            // same body do not trigger each other.
            if (&o == &e || o.dynamic || o.obj == e.obj || (e.body && o.body == e.body)) continue;
            if (!e.trigger && !o.trigger) continue;
            if (!e.bounds.Intersects(o.bounds)) continue;
            if (!PhysicsShape::Overlap(e.shape, o.shape)) continue;
            Collider *a = e.c, *b = o.c;
            if (a->physicsId() > b->physicsId()) std::swap(a, b);
            // Two movers find each other twice, once from either side; the shared key keeps a
            // single entry.
            touchingTriggers.try_emplace(Key{a->physicsId(), b->physicsId()}, Pair{a, b, {}, {}});
        }
    }
    // A noted pair may have lost a side or been switched off since it was noted, so both are
    // checked again.
    for (auto& [key, p] : notedTouches_)
        if (p.a && p.b && p.a->Participates() && p.b->Participates()) touchingTriggers.try_emplace(key, p);
    notedTouches_.clear();

    Report(triggers_, touchingTriggers, true);
    Report(solids_, touchingSolids, false);
    Step2D();
    stepping_ = false;
}

// Moves the dynamic bodies one after another, so a later body meets the earlier ones at their new
// places. Solid contacts are resolved at once by changing position and velocity; trigger contacts
// are just recorded.
void PhysicsWorld::StepBodies(float dt, std::vector<Entry>& entries, std::map<Key, Pair>& touchingTriggers,
                              std::map<Key, Pair>& touchingSolids) {
    // Maps a body to the indices of its entries, so that moving the body can refresh its colliders
    // without a search.
    std::unordered_map<Rigidbody*, std::vector<std::size_t>> own;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].body) own[entries[i].body].push_back(i);
    auto refresh = [&](Rigidbody* b) {
        auto it = own.find(b);
        if (it == own.end()) return;
        for (std::size_t i : it->second) entries[i].Refresh();
    };
    const float slop = Physics::defaultContactOffset;

    std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; });
    std::vector<Ref<Rigidbody>> bodies = bodies_;
    for (auto& ref : bodies) {
        Rigidbody* b = ref.get();
        if (!b || b->isKinematic || !b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
        // Velocity: gravity, gathered forces, drag.
        Vector3 accel = b->TakeAcceleration();
        if (b->useGravity) accel += Physics::gravity;
        // Velocity changes before position, so this step's movement already includes this step's
        // gravity and forces.
        b->velocity += accel * dt;
        // The clamp stops strong drag from reversing the motion: drag 60 at dt 0.02 would give the
        // factor -0.2, and becomes 0.
        b->velocity *= std::max(0.0f, 1.0f - b->drag * dt);
        b->angularVelocity *= std::max(0.0f, 1.0f - b->angularDrag * dt);

        static const std::vector<std::size_t> kNone;
        auto found = own.find(b);
        const std::vector<std::size_t>& mine = found != own.end() ? found->second : kNone;
        float minExtent = std::numeric_limits<float>::infinity();
        for (std::size_t i : mine) minExtent = std::min(minExtent, entries[i].shape.MinExtent());
        int substeps = 1;
        float travel = glm::length(b->velocity) * dt;
        // A substep covers at most half the smallest extent, up to the cap of 64: a travel of 0.75
        // with extent 0.5 gives 3 substeps. Bodies without colliders, or with almost no thickness,
        // move in one go.
        if (!mine.empty() && minExtent > 1e-4f && std::isfinite(travel))
            substeps = std::clamp(static_cast<int>(std::ceil(travel / (0.5f * minExtent))), 1, 64);
        Transform& t = b->transform();
        float sub = dt / static_cast<float>(substeps);
        for (int s = 0; s < substeps; ++s) {
            // Reads the velocity anew, so a bounce in one substep steers the next.
            t.SetPosition(t.position() + b->velocity * sub);
            if (mine.empty()) continue;
            refresh(b);
            for (std::size_t i : mine) {
                for (std::size_t j = 0; j < entries.size(); ++j) {
                    Entry& e = entries[i];
                    Entry& o = entries[j];
                    if (o.body == b) continue;
                    Bounds eb = e.bounds;
                    // Widened so that pairs with a small gap within the slop get past the bounds
                    // test to the exact one.
                    eb.Expand(slop * 2);
                    if (!eb.Intersects(o.bounds)) continue;
                    Collider *lo = e.c, *hi = o.c;
                    if (lo->physicsId() > hi->physicsId()) std::swap(lo, hi);
                    Key key{lo->physicsId(), hi->physicsId()};
                    // Triggers must really overlap, without slop, and neither push nor slow
                    // anything.
                    if (e.trigger || o.trigger) {
                        if (PhysicsShape::Overlap(e.shape, o.shape)) touchingTriggers.try_emplace(key, Pair{lo, hi, {}, {}});
                        continue;
                    }
                    ShapeContact k;
                    if (!PhysicsShape::Overlap(e.shape, o.shape, &k, slop)) continue;
                    // Null for static and kinematic partners. Their inverse mass is then 0, so
                    // they are not moved and the dynamic body takes the whole correction. A
                    // kinematic partner also counts as standing still.
                    Rigidbody* other = o.dynamic ? o.body : nullptr;
                    Vector3 vA = b->velocity;
                    Vector3 vB = o.body ? o.body->velocity : Vector3(0);
                    if (o.body && o.body->isKinematic) vB = Vector3(0);
                    Vector3 n = k.normal;
                    // With slop, shapes can count as touching without penetrating; those must not
                    // be pulled together.
                    float depth = std::max(0.0f, k.depth);
                    float invA = 1.0f / std::max(b->mass, 1e-7f);
                    float invB = other ? 1.0f / std::max(other->mass, 1e-7f) : 0.0f;
                    float total = invA + invB;
                    if (depth > 0) {
                        // The lighter body moves further: masses 1 and 3 give inverse masses 1 and
                        // 1/3, so the first takes 3/4 of the depth and the other 1/4.
                        t.SetPosition(t.position() + n * (depth * invA / total));
                        if (other) other->transform().SetPosition(other->transform().position() - n * (depth * invB / total));
                    }
                    Vector3 vr = vA - vB;
                    float vn = glm::dot(vr, n);
                    // Bodies already moving apart keep their velocity; an impulse here would pull
                    // them back together.
                    if (vn < 0) {
                        // Slow impacts get no bounce, so a body resting under gravity settles
                        // instead of hopping.
                        float e2 = -vn >= Physics::bounceThreshold ? Combine(e.c->bounciness, o.c->bounciness) : 0.0f;
                        // Mass 1 hitting a wall with vn = -4 and bounciness 0.5 gives jn = 6, and
                        // leaves at speed 2.
                        float jn = -(1.0f + e2) * vn / total;
                        // Friction: the sliding part shrinks by at most mu times the normal impulse.
                        Vector3 vt = vr - n * vn;
                        float vtLen = glm::length(vt);
                        Vector3 jt(0);
                        if (vtLen > 1e-6f) {
                            float mu = Combine(e.c->friction, o.c->friction);
                            // The impulse that would stop the sliding entirely. Taking the smaller
                            // of the two keeps friction from reversing the slide.
                            float jtMax = vtLen / total;
                            jt = -vt / vtLen * std::min(jtMax, mu * jn);
                        }
                        Vector3 j = n * jn + jt;
                        b->velocity += j * invA;
                        if (other) other->velocity -= j * invB;
                    }
                    // Both bodies may have moved, and the pairs still to come in this substep read
                    // the cached shapes.
                    refresh(b);
                    if (other) refresh(other);
                    auto [it, inserted] = touchingSolids.try_emplace(key, Pair{lo, hi, {}, {}});
                    // The first contact of the pair in this step supplies the reported data. Later
                    // substeps, or the other body's turn, still resolve the contact but leave the
                    // record alone.
                    if (inserted) {
                        Collision forE, forO;
                        forE.relativeVelocity = vr;
                        // Derived from the actual change in velocity, so it includes friction; the
                        // other side gets the exact opposite.
                        forE.impulse = (b->velocity - vA) * b->mass;
                        forE.contacts.push_back(ContactPoint{k.point, n, e.c, o.c, -k.depth});
                        forO.relativeVelocity = -vr;
                        forO.impulse = -forE.impulse;
                        forO.contacts.push_back(ContactPoint{k.point, -n, o.c, e.c, -k.depth});
                        // forA belongs to the collider with the lower id, the order in which
                        // Report delivers.
                        bool eIsLow = e.c == lo;
                        it->second.forA = eIsLow ? forE : forO;
                        it->second.forB = eIsLow ? forO : forE;
                    }
                }
            }
        }
        // Spin.
        if (!b->freezeRotation) {
            // The axis is the angular velocity divided by its length, so a near-zero spin is
            // skipped. Multiplying from the left turns the body about world axes, and normalizing
            // keeps rounding errors from building up.
            float w = glm::length(b->angularVelocity);
            if (w > 1e-6f) {
                Quaternion q = glm::angleAxis(w * dt, b->angularVelocity / w);
                t.SetRotation(glm::normalize(q * t.rotation()));
                refresh(b);
            }
        } else {
            // Cleared so that no spin is stored up for when the freeze is lifted.
            b->angularVelocity = Vector3(0);
        }
    }
}

// Walks the union of old and new keys in sorted order. A key in both maps is a stay, in `current`
// alone an enter, in `previous` alone an exit. Afterwards `previous` holds the current pairs for
// the next step.
void PhysicsWorld::Report(std::map<Key, Pair>& previous, std::map<Key, Pair>& current, bool triggers) {
    std::vector<Key> keys;
    keys.reserve(previous.size() + current.size());
    for (auto& [k, p] : previous) keys.push_back(k);
    for (auto& [k, p] : current) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::map<Key, Pair> done;
    // Takes the old pairs out, which leaves `previous` empty for the final swap.
    done.swap(previous);
    for (const Key& key : keys) {
        auto cur = current.find(key);
        auto old = done.find(key);
        const Pair* p = nullptr;
        Kind kind;
        if (cur != current.end()) {
            p = &cur->second;
            kind = old != done.end() ? Kind::Stay : Kind::Enter;
        } else {
            p = &old->second;
            kind = Kind::Exit;
        }
        Collider* a = p->a.get();
        Collider* b = p->b.get();
        // When one side has been destroyed the pair is dropped without a message, so the survivor
        // gets no exit.
        if (!a || !b) continue;
        if (triggers) {
            DeliverTrigger(a, b, kind);
            // The first delivery may have destroyed either collider, so both Refs are tested
            // again.
            if (p->a && p->b) DeliverTrigger(b, a, kind);
        } else {
            DeliverCollision(a, b, kind, p->forA);
            if (p->a && p->b) DeliverCollision(b, a, kind, p->forB);
        }
    }
    previous.swap(current);
}

}  // namespace platform

namespace platform {

// The 2D counterpart of the trigger handling above: it moves nothing and reports pairs in which at
// least one side is a trigger.
void PhysicsWorld::Step2D() {
    std::vector<Collider2D*> colls = ActiveColliders2D();
    // Remembered pairs must still get their exit after the last collider is gone, so both lists
    // have to be empty.
    if (colls.empty() && triggers2D_.empty()) return;
    std::vector<PhysicsShape2D> shapes;
    shapes.reserve(colls.size());
    // Index i in `shapes` belongs to collider i in `colls`; the shapes are computed once instead
    // of once per pair.
    for (Collider2D* c : colls) shapes.push_back(c->WorldShape2D());
    std::map<Key, std::pair<Ref<Collider2D>, Ref<Collider2D>>> current;
    for (std::size_t i = 0; i < colls.size(); ++i)
        for (std::size_t j = i + 1; j < colls.size(); ++j) {
            Collider2D *a = colls[i], *b = colls[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!PhysicsShape2D::Overlap(shapes[i], shapes[j])) continue;
            if (a->physicsId() > b->physicsId()) std::swap(a, b);
            current[Key{a->physicsId(), b->physicsId()}] = {a, b};
        }
    std::vector<Key> keys;
    for (auto& [k, p] : triggers2D_) keys.push_back(k);
    for (auto& [k, p] : current) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    auto previous = std::move(triggers2D_);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    triggers2D_.clear();
    for (const Key& key : keys) {
        auto cur = current.find(key);
        auto old = previous.find(key);
        // A key missing from `current` must come from `previous`, so one of the two iterators is
        // valid here.
        const auto& p = cur != current.end() ? cur->second : old->second;
        Kind kind = cur == current.end() ? Kind::Exit : (old != previous.end() ? Kind::Stay : Kind::Enter);
        Collider2D* a = p.first.get();
        Collider2D* b = p.second.get();
        if (!a || !b) continue;
        DeliverTrigger2D(a, b, kind);
        if (p.first && p.second) DeliverTrigger2D(b, a, kind);
    }
    // Stored after the messages, as the base for the next comparison.
    triggers2D_ = std::move(current);
}

}  // namespace platform
