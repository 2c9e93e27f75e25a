/*
 * Animates the material's alpha and the object's scale. Start must run before ShowTwinkle, as it
 * records the full scale and the transparent colour from which each show begins. The constructor
 * registers methods and routines under text names, and ShowTwinkle starts its routine by that
 * name, so the two strings must match.
 */
#include "core/TwinkleController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/media/Tween.h"

using platform::WaitForSeconds;

TwinkleController::TwinkleController() {
    RegisterMethod("ShowTwinkle", &TwinkleController::ShowTwinkle);
    RegisterMethod("HideTwinkle", &TwinkleController::HideTwinkle);
    RegisterRoutine("ShowRoutine", &TwinkleController::ShowRoutine);
    RegisterRoutine("MarkFullBloomed", &TwinkleController::MarkFullBloomed);
}

platform::ShaderMaterial* TwinkleController::Material() const {
    platform::MeshRenderer* renderer = mr.get();
    return renderer ? renderer->material.get() : nullptr;
}

void TwinkleController::SetAlpha(float alpha) {
    // Does nothing without a renderer or material, so the routines run through harmlessly.
    if (platform::ShaderMaterial* m = Material()) m->color.a = alpha;
}

void TwinkleController::Start() {
    gameObject()->SetActive(false);
    mr = GetComponent<platform::MeshRenderer>();
    if (platform::ShaderMaterial* m = Material()) {
        transCol = m->color;
    } else {
        platform::Log::Warning("TwinkleController on '" + name() + "': no mesh renderer");
    }
    transCol.a = 0.0f;
    // The scale set in the scene is taken as the full size, and a tenth of it as the starting
    // size.
    twinklerBigSize = transform().localScale;
    twinklerSmallSize = twinklerBigSize * 0.1f;
}

void TwinkleController::ShowTwinkle() {
    gameObject()->SetActive(true);
    if (platform::ShaderMaterial* m = Material()) m->color = transCol;
    transform().localScale = twinklerSmallSize;
    StartCoroutine("ShowRoutine");
    platform::Tweens::Scale(transform(), twinklerBigSize, 0.4);
}

void TwinkleController::HideTwinkle() {
    if (platform::ShaderMaterial* m = Material()) m->color = transCol;
}

// Alpha climbs in steps of 0.05 to 0.5 at k = 10, holds for 0.2 s, then falls from 0.45 to 0. The
// waits add up to 0.01 + 0.09 + 0.2 + 0.1 = 0.4 s, the length of the scale tween in ShowTwinkle.
platform::Routine TwinkleController::ShowRoutine() {
    co_await WaitForSeconds(0.01);
    for (int k = 1; k <= 10; ++k) {
        SetAlpha(0.05f * static_cast<float>(k));
        co_await WaitForSeconds(k < 10 ? 0.01 : 0.2);
    }
    for (int k = 1; k <= 10; ++k) {
        co_await WaitForSeconds(0.01);
        SetAlpha(0.5f - 0.05f * static_cast<float>(k));
    }
}

// Six steps of 0.05 end at alpha 0.3 after 0.06 s, with no fade back.
platform::Routine TwinkleController::MarkFullBloomed() {
    for (int k = 1; k <= 6; ++k) {
        co_await WaitForSeconds(0.01);
        SetAlpha(0.05f * static_cast<float>(k));
    }
}
