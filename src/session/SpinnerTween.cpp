/*
 * Spins a wait indicator with an endlessly repeating tween, at most one turn per object.
 */
#include "session/SpinnerTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Tween.h"

void SpinnerTween::TurnForever(platform::GameObject* spinner, double secondsPerTurn) {
    if (!spinner) return;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // periods.
    if (!(secondsPerTurn > 0)) {
        platform::Log::Warning("SpinnerTween: a turn needs a positive period; the spinner stands");
        return;
    }
    // The old tween would otherwise go on turning the same transform.
    platform::Tweens::Kill(spinner);
    spinner->transform().SetLocalEulerAngles({0, 0, 0});
    platform::Tweens::RotateLocal(spinner->transform(), {0, 0, -360}, secondsPerTurn)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
}

void SpinnerTween::Stop(platform::GameObject* spinner) {
    if (spinner) platform::Tweens::Kill(spinner);
}
