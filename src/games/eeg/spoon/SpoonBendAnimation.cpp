/*
 * Each frame moves the bend by the animator's "Direction", redraws the mesh and reports the
 * crossed spots to the spoon controller, which may answer by setting "Direction" to 0 within that
 * same call.
 */
#include "games/eeg/spoon/SpoonBendAnimation.h"

#include <algorithm>

#include "games/eeg/spoon/SpoonActionController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/SkinnedMeshRenderer.h"

namespace {

// The spoon's mesh shows the bend as its blend shape: 0 straight, 100 fully bent.
void ShowBend(const SpoonBendAnimation& clip) {
    if (auto* mesh = clip.GetComponent<platform::SkinnedMeshRenderer>())
        mesh->SetBlendShapeWeight(0, clip.position / static_cast<float>(SpoonActionController::kLastSpot) * 100.0f);
}

}  // namespace

void SpoonBendAnimation::Update() {
    auto* anim = GetComponent<platform::Animator>();
    if (!anim || secondsPerSpot <= 0) return;
    const float speed = anim->GetFloat("Direction") * anim->speed;
    if (speed == 0) return;
    const float last = static_cast<float>(SpoonActionController::kLastSpot);
    const float from = position;
    // At Direction 0.6, animator speed 1, 1 s per spot and a 0.5 s frame, the bend moves 0.3
    // spots.
    const float to = std::clamp(from + speed * static_cast<float>(platform::Time::deltaTime()) / secondsPerSpot, 0.0f, last);
    position = to;
    ShowBend(*this);
    auto* spoon = GetComponent<SpoonActionController>();
    if (!spoon) return;
    // The spots passed or reached, in the order of the movement.
    for (int i = 0; i <= SpoonActionController::kLastSpot; ++i) {
        const int k = speed > 0 ? i : SpoonActionController::kLastSpot - i;
        const float spot = static_cast<float>(k);
        // The starting spot is excluded and the reached one included, so a spot landed on exactly
        // is not raised again next frame, nor is an end spot while the clamp holds the bend there.
        const bool passed = speed > 0 ? (from < spot && spot <= to) : (to <= spot && spot < from);
        if (!passed) continue;
        spoon->SpotPassed(k);
        // Read again after each event: a long frame from 1.9 to 3.2 that is stopped at spot 2 goes
        // back to 2.0, and spot 3 is never raised.
        if (anim->GetFloat("Direction") == 0) {
            position = spot;
            ShowBend(*this);
            return;
        }
    }
}
