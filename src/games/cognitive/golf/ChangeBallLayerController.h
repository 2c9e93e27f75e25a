#pragma once
// A zone that redraws the golf ball on another layer: the ball (tag "GolfBall") takes
// `LayerOnEnter` when it enters the trigger and `LayerOnExit` when it leaves (set in the scene).
#include "core/BasicObject.h"

class ChangeBallLayerController : public BasicObject {
public:
    int LayerOnEnter = 0;
    int LayerOnExit = 0;

    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;
};
