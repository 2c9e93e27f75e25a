#include "games/eeg/planet/PlanetController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/media/Tween.h"

using platform::Random;

void PlanetController::Awake() { NoteRotation(); }

// The show planets wait hidden in the scene: the rotation is noted at the first show when the
// planet had no set-up before it.
void PlanetController::NoteRotation() {
    if (rotNoted_) return;
    rotNoted_ = true;
    rot = transform().localRotation;
}

void PlanetController::ShowUp() {
    NoteRotation();
    platform::Transform& t = transform();
    const float x = Random::Range(fMinX, fMaxX);
    const float y = Random::Range(fMinY, fMaxY);
    t.localPosition = {x, y, 0};
    t.localRotation = rot;
    const float size = Random::Range(0.5f, 1.0f);
    t.localScale = {size, size, size};
    gameObject()->SetActive(true);
    platform::Tweens::Rotate(t, {0, 360, 0}, kTurnSeconds)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
}

void PlanetController::Hide() {
    // Only this planet's spin: the scene's other tweens (the upload spinner, the button panel)
    // go on.
    platform::Tweens::Kill(gameObject());
    gameObject()->SetActive(false);
}
