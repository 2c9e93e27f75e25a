#pragma once
// The out-of-bounds zone: the golf ball (tag "GolfBall") entering its trigger calls RoundFail
// on the current training scene.
#include "core/BasicObject.h"

class LimitController : public BasicObject {
public:
    void OnTriggerEnter(platform::Collider* other) override;
};
