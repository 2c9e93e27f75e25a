/*
 * Turns a target spot into an animation speed and stops the spoon when a fitting event arrives.
 * SetNextSpot sets "Direction" and nextSpot; the five spot events run through SpotPassed, which
 * settles curSpot and stops at the target or at an end. On the way curSpot keeps the last spot
 * settled on.
 */
#include "games/eeg/spoon/SpoonActionController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Animator.h"

SpoonActionController::SpoonActionController() {
    RegisterMethod("FoldInit", &SpoonActionController::FoldInit);
    RegisterMethod("Folded1", &SpoonActionController::Folded1);
    RegisterMethod("Folded2", &SpoonActionController::Folded2);
    RegisterMethod("Folded3", &SpoonActionController::Folded3);
    RegisterMethod("FoldEnd", &SpoonActionController::FoldEnd);
    RegisterMethod("NextSpotArrived", &SpoonActionController::NextSpotArrived);
}

void SpoonActionController::Start() {
    Anim();
    curSpot = SpotInit;
    nextSpot = SpotInit;
}

platform::Animator* SpoonActionController::Anim() {
    if (!spoonAnim) spoonAnim = GetComponent<platform::Animator>();
    return spoonAnim.get();
}

void SpoonActionController::Stop() {
    if (platform::Animator* anim = Anim()) anim->SetFloat("Direction", 0);
}

void SpoonActionController::SetNextSpot(int nSpot) {
    if (nSpot == curSpot) return;
    platform::Animator* anim = Anim();
    if (!anim) {
        platform::Log::Warning("SpoonActionController on '" + name() + "': no animation");
        return;
    }
    // The sign gives the way and the size the speed: from 1 to 4 it is 0.9, from 4 to 3 it is
    // -0.3.
    anim->SetFloat("Direction", static_cast<float>(nSpot - curSpot) * kSpeedPerSpot);
    nextSpot = nSpot;
}

void SpoonActionController::SpotPassed(int spot) {
    // A spot passed on the way is ignored; but nothing lies beyond the straight and the fully
    // bent spoon: sent past its target, it stops at the end it reaches.
    const float direction = Anim() ? spoonAnim->GetFloat("Direction") : 0.0f;
    // For example, resting at 1, sent to 4 and then to 2 when already past 3: the direction is (2
    // - 1) x 0.3, still forward, so spot 2 is not met again and spot 4 ends the movement.
    const bool end = (spot == 0 && direction < 0) || (spot == kLastSpot && direction > 0);
    if (spot != nextSpot && !end) return;
    curSpot = spot;
    nextSpot = spot;
    Stop();
}

void SpoonActionController::FoldInit() { SpotPassed(0); }
void SpoonActionController::Folded1() { SpotPassed(1); }
void SpoonActionController::Folded2() { SpotPassed(2); }
void SpoonActionController::Folded3() { SpotPassed(3); }
void SpoonActionController::FoldEnd() { SpotPassed(kLastSpot); }

void SpoonActionController::NextSpotArrived() {
    curSpot = nextSpot;
    Stop();
}
