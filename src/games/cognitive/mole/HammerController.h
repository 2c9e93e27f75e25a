#pragma once
// The hammer: one swing at a time, its animation sped up by the power it is given. The swing
// animation calls LowestPoint when the head reaches the hole (the strike lands) and
// HighestPoint when the swing is over (the hammer's container hides again).
#include "core/BasicObject.h"

namespace platform {
class Animator;
}
class WackaMoleSceneManager;

class HammerController : public BasicObject {
public:
    // The animation state that plays one swing (its events are scripted in the scene).
    static constexpr const char* kSwingState = "Hammering";

    HammerController();

    platform::Ref<platform::Animator> anim;
    bool bHammering = false;
    platform::Ref<WackaMoleSceneManager> moleTrainManager;

    // Speed factor of the swing by power: up to 1 gives 0.5, up to 2 0.8, up to 3 1.0, up to 4
    // 1.2, above 4 1.4 (bounds included). A power that is not a number swings slowest.
    static float HammerSpeed(double pow);

    void StartHammering(double pow);
    bool isHammering() const { return bHammering; }
    // Animation events.
    void LowestPoint();
    void HighestPoint();
};
