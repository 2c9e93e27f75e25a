/*
 * Carries one swing from start to rest. StartHammering sets bHammering and plays the animation,
 * LowestPoint passes the strike to the scene manager, and HighestPoint clears bHammering, which
 * the manager's isHammerable tests before another swing.
 */
#include "games/cognitive/mole/HammerController.h"

#include <cmath>

#include "games/cognitive/mole/WackaMoleSceneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Animator.h"

HammerController::HammerController() {
    RegisterMethod("LowestPoint", &HammerController::LowestPoint);
    RegisterMethod("HighestPoint", &HammerController::HighestPoint);
}

float HammerController::HammerSpeed(double pow) {
    // NaN fails each comparison below, so without this test it would fall through to 1.4, the
    // fastest swing.
    if (std::isnan(pow) || pow <= 1) return 0.5f;
    if (pow <= 2) return 0.8f;
    if (pow <= 3) return 1.0f;
    if (pow <= 4) return 1.2f;
    return 1.4f;
}

void HammerController::StartHammering(double pow) {
    bHammering = true;
    platform::Animator* a = anim.get();
    if (!a) {
        platform::Log::Warning("Hammer: no swing animation; the swing ends at once");
        // With no animator no event will come. Calling both here, strike first, clears bHammering
        // again; left set, it would block later swings.
        LowestPoint();
        HighestPoint();
        return;
    }
    a->speed = HammerSpeed(pow);
    a->SetEnabled(true);
    a->Play(kSwingState);
}

void HammerController::LowestPoint() {
    if (WackaMoleSceneManager* m = moleTrainManager.get()) m->NotifyHit();
}

void HammerController::HighestPoint() {
    bHammering = false;
    if (platform::Animator* a = anim.get()) a->SetEnabled(false);
    if (platform::GameObject* container = gameObject()->parent()) container->SetActive(false);
}
