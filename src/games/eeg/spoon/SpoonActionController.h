#pragma once
// The bending spoon of the spoon scene. Its animation has five spots, 0 (straight) to 4 (fully
// bent); the float parameter "Direction" plays the bending forward (positive) or backward
// (negative) at that speed and holds it at 0. The animation calls FoldInit, Folded1, Folded2,
// Folded3 and FoldEnd as it passes the spots 0 to 4; the spoon stops at the spot it was sent
// to, and at either end of its range.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"

namespace platform {
class Animator;
}

class SpoonActionController : public BasicObject {
public:
    static constexpr int kLastSpot = 4;
    // Animation speed per spot of difference.
    static constexpr float kSpeedPerSpot = 0.3f;

    SpoonActionController();

    // ---- fields ----
    platform::Ref<platform::Animator> spoonAnim;
    int curSpot = 0;
    int nextSpot = 0;
    // The spot at the start (set in the scene).
    int SpotInit = 0;

    // The first frame: the animation on the spoon's object, the spoon at SpotInit.
    void Start() override;

    // Sends the spoon toward a spot: "Direction" = (nSpot - curSpot) x 0.3. The spot it rests
    // at changes nothing, even while it moves elsewhere.
    void SetNextSpot(int nSpot);

    // Animation events of the spots 0 to 4, and the end of any movement.
    void FoldInit();
    void Folded1();
    void Folded2();
    void Folded3();
    void FoldEnd();
    void NextSpotArrived();

    // The animation event of a spot (0 to 4).
    void SpotPassed(int spot);

private:
    platform::Animator* Anim();
    void Stop();
};
