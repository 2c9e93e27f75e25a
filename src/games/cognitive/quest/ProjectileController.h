#pragma once
// A ball of the chest quiz in flight: it moves along x toward its target at a fixed speed on
// an arc 240 units high, changes container once when it crosses the chest's rim, and is
// removed when it reaches the target.
#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class ProjectileController : public BasicObject {
public:
    static constexpr float kArcHeight = 240.0f;

    // Sets the flight (start, target, rim height, the container past the rim, into the chest
    // or out of it) and starts it from the start point.
    void SetPositions(float sx, float sy, float sz, float tx, float ty, float tz, float rimHeight,
                      platform::GameObject* nextContainer, bool gettingIn);
    void Update() override;

    platform::Vector3 shootPos{0, 0, 0};
    platform::Vector3 targetPos{0, 0, 0};
    // Units per second along x.
    float speed = 700.0f;
    float outHeight = 0;
    platform::Ref<platform::GameObject> nextBallContainer;
    bool bPosSet = false;
    bool bGettingIn = true;
    bool bChangeParent = false;
    // Per-frame values of the flight.
    float shootX = 0, targetX = 0, dist = 0, nextX = 0, baseY = 0, height = 0;
};
