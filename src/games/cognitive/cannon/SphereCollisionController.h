#pragma once
// The trigger sphere of a target rock (an object named and tagged "CollisionSphere" under the
// rock's root): bursts the rock's pre-broken object once, from the sphere's own position, and
// then takes no more hits.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class FracturedObject;
}

class SphereCollisionController : public platform::Component {
public:
    static constexpr float kExplosionForce = 10.0f;

    platform::Ref<platform::FracturedObject> fracturedBall;
    bool bExploded = false;

    // Bursts the rock (once): true when this call burst it.
    bool ExplodeFracturedBall();
    bool isExploded() const { return bExploded; }
};
