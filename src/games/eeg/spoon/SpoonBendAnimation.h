#pragma once
// The spoon's bending clip as the scene plays it: the bend position runs from spot 0
// (straight) to spot 4 (fully bent) at the animator's "Direction" speed, one spot per
// secondsPerSpot at speed 1, and stops at both ends. Passing or reaching a spot raises that
// spot's animation event on the spoon (FoldInit, Folded1 .. Folded3, FoldEnd); a spoon that
// stops at that event rests exactly at the spot.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class Animator;
}
class SpoonActionController;

class SpoonBendAnimation : public platform::Component {
public:
    // Seconds from one spot to the next at speed 1 (scene-set).
    float secondsPerSpot = 1.0f;
    // Where the bend stands, in spots (0 to 4).
    float position = 0;

    void Update() override;
};
