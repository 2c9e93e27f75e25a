#pragma once
// The hole: a solid contact with the golf ball (tag "GolfBall") calls BallInHole on the current
// training scene.
#include "core/BasicObject.h"

class HoleInController : public BasicObject {
public:
    void OnCollisionEnter(const platform::Collision& collision) override;
};
