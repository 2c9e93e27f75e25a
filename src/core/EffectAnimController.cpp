/*
 * Registers its one method under a name at construction; calling it switches off the component's
 * whole object.
 */
#include "core/EffectAnimController.h"

#include "platform/engine/GameObject.h"

EffectAnimController::EffectAnimController() {
    RegisterMethod("HideEffectAnimator", &EffectAnimController::HideEffectAnimator);
}

void EffectAnimController::HideEffectAnimator() { gameObject()->SetActive(false); }
