#pragma once
// A fired cannon ball: faces along its flight every frame and is removed 4 s of game time
// after it first runs (its timer routine "StartTimer"). `bExploded` is set once it has burst.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Rigidbody;
}

class CannonBallController : public BasicObject {
public:
    CannonBallController();

    // The trail shown on shots without gravity (set in the scene; a copy finds its own).
    platform::Ref<platform::GameObject> contactTail;
    bool bExploded = false;
    platform::Ref<platform::Rigidbody> rb;

    void Awake() override;
    void Start() override;
    void Update() override;
    platform::Routine StartTimer();
};
