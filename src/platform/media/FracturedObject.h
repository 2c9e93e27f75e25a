#pragma once
// The mesh-breaking effect: a pre-broken object whose direct children are its pieces. Until it
// bursts the pieces stand as they were placed (their rigid bodies kinematic); Explode sets
// every piece that has a rigid body loose (dynamic, under gravity) and pushes it away from the
// point with the force as an impulse, weaker with distance when `explosionRadius` is set. With
// `pieceLifetime` above 0 the pieces are hidden that many seconds of game time after a burst.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace platform {

class FracturedObject : public Component {
public:
    float explosionRadius = 0;  // 0: the full force at any distance
    float pieceLifetime = 0;    // 0: the pieces stay

    FracturedObject();

    // `localPoint` lies in the space of this object's parent (where its siblings' local
    // positions are given); the force is in impulse units per piece.
    void Explode(const Vector3& localPoint, float force);
    int explodeCount() const { return explodeCount_; }
    Vector3 lastExplosionPoint() const { return lastPoint_; }  // world space

private:
    void HidePieces();

    int explodeCount_ = 0;
    Vector3 lastPoint_{0, 0, 0};
};

}  // namespace platform
