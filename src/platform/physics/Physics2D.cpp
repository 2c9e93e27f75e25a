/*
 * Finds 2D colliders by point or by overlap, walking the world's active ones and checking the
 * cheap layer mask before the shape test.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// Layers outside 0..31 match no mask, not even AllLayers; shifting by them would be undefined.
bool InMask(const Collider2D* c, int mask) {
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    for (Collider2D* c : PhysicsWorld::Current().ActiveColliders2D())
        if (InMask(c, layerMask) && c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : PhysicsWorld::Current().ActiveColliders2D())
        if (InMask(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D* collider, int layerMask) {
    std::vector<Collider2D*> out;
    // A collider that is switched off overlaps nothing, the same rule as in IsTouching.
    if (!collider || !collider->Participates()) return out;
    // Built once, since the queried shape stays the same through the walk.
    PhysicsShape2D shape = collider->WorldShape2D();
    for (Collider2D* c : PhysicsWorld::Current().ActiveColliders2D())
        if (c != collider && InMask(c, layerMask) && PhysicsShape2D::Overlap(shape, c->WorldShape2D())) out.push_back(c);
    return out;
}

}  // namespace platform
