/*
 * Drives one mole through a single named coroutine and resolves the strikes on it.
 * StartPopupRoutine replaces a running rise with a new PopupRoutine, which moves the mole between
 * the two positions recorded by Start. Along the way it sets bPopupped, by which the managers find
 * free holes, and bHittable, by which the classic game accepts a strike. GetHit works apart from
 * the coroutine and reads only which item is active.
 */
#include "games/cognitive/mole/MoleController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Tween.h"

using platform::GameObject;

namespace {
constexpr const char* kRoutine = "PopupRoutine";
}

MoleController::MoleController() = default;

void MoleController::Start() {
    // Must be read while the mole is at rest, because each later sinking returns to this position.
    initPos = transform().localPosition;
    popPos = initPos;
    popPos.y = kPopY;
    if (!audioSrc) audioSrc = GetComponent<platform::AudioSource>();
}

void MoleController::StartPopupRoutine(float popTime, bool bItem) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        platform::Log::Warning("Mole " + std::to_string(moleNum) + " is hidden and cannot rise");
        return;
    }
    // One rise at a time: a new one takes over the mole where it stands.
    StopCoroutine(kRoutine);
    // The old move is ended as well, or it could pull against the new one. The stopped routine can
    // no longer clear bHittable, so that is done here.
    platform::Tweens::Kill(gameObject());
    bHittable = false;
    StartCoroutine(PopupRoutine(popTime, bItem), kRoutine);
}

platform::Routine MoleController::PopupRoutine(float popTime, bool bItem) {
    bPopupped = true;
    if (!textures.empty()) {
        const int looks = std::min<int>(3, static_cast<int>(textures.size()));
        curTexture = textures[static_cast<std::size_t>(platform::Random::Range(0, looks))];
    }
    int item = 2;  // neither
    // Draws 0 to 4: 0 is a bomb, 1 a gift, 2 to 4 neither. The two SetActive calls also hide an
    // item left from the last rise.
    if (bItem) item = platform::Random::Range(0, 5);
    if (GameObject* b = bombItem.get()) b->SetActive(item == 0);
    if (GameObject* g = giftItem.get()) g->SetActive(item == 1);
    platform::Tweens::MoveLocal(transform(), popPos, kMoveSeconds);
    co_await platform::WaitForSeconds(kMoveSeconds);

    // With popTime 1 the mole can be struck from 0.15 s to 1.15 s and counts as out until 1.65 s.
    bHittable = true;
    co_await platform::WaitForSeconds(popTime);

    bHittable = false;
    platform::Tweens::MoveLocal(transform(), initPos, kMoveSeconds);
    co_await platform::WaitForSeconds(kSinkOutSeconds);

    bPopupped = false;
}

// A used item is hidden, so a second strike in the same rise returns NONE.
MoleController::ItemType MoleController::GetHit() {
    GameObject* bomb = bombItem.get();
    GameObject* gift = giftItem.get();
    if (bomb && bomb->activeSelf()) {
        PlaceEffect(explosionTemplate.get(), {0, 0, 0});
        if (audioSrc) audioSrc->PlayOneShot(explode);
        bomb->SetActive(false);
        return ItemType::BOMB;
    }
    if (gift && gift->activeSelf()) {
        PlaceEffect(giftFxTemplate.get(), {0, 0, 0});
        if (audioSrc) audioSrc->PlayOneShot(giftItemHit);
        gift->SetActive(false);
        return ItemType::GIFT;
    }
    PlaceEffect(checkFxTemplate.get(), {0, 2, 0});
    return ItemType::NONE;
}

void MoleController::PlaceEffect(const GameObject* tmpl, const platform::Vector3& offset) {
    GameObject* fx = AddChildFromTemplate(EffectSpace.get(), tmpl);
    if (!fx) return;
    fx->SetActive(true);
    // Both positions are local, so the effect lines up only if EffectSpace shares the frame of the
    // mole's parent.
    fx->transform().localPosition = transform().localPosition + offset;
}
