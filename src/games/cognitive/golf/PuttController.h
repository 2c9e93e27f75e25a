#pragma once
// Relay of the putter's animation events to the current training scene's golf hooks. Each
// event method (registered by name for animation events) calls the hook of the same name;
// without a current training scene it does nothing.
#include "core/BasicObject.h"

class PuttController : public BasicObject {
public:
    PuttController();

    void BallHit();
    void BallHitSound();
    void AfterSwing();
    void CheckPuttFail();
    void StartCameraFollow();
};
