/*
 * Carries an arrow from the button press to its points and readies the next one. Shoot draws a
 * path number and starts the animation, whose events come back through the relay to launch the
 * arrow, set the camera following and reset the string. The arrow's own arrival handler then leads
 * to CalcScore, and from there to a reload or the manager's bonus check. Two fields carry the shot
 * along: curPathNum is fixed at the shot and read at launch and landing, and addScore is set at
 * landing and read by ReReady.
 */
#include "games/eeg/archery/ArcherController.h"

#include "core/NumberFormat.h"
#include "games/eeg/archery/ArcherActionsController.h"
#include "games/eeg/archery/ArcherySceneManager.h"
#include "games/eeg/archery/ArrowController.h"
#include "games/eeg/archery/CameraDollyController.h"
#include "games/eeg/archery/Lumeris.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;

namespace {

void Show(platform::Component* c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

}  // namespace

// The names must match the strings given to StartCoroutine and StopCoroutine below, which start
// and stop these routines by name.
ArcherController::ArcherController() {
    RegisterRoutine("StringBack", &ArcherController::StringBack);
    RegisterRoutine("ReReady", &ArcherController::ReReady);
}

// The upper bound of Range is exclusive, and neighbouring bands overlap. A score of 2.5 draws 1 to
// 18 and so earns 8 or 6 points, while 3.5 draws 0 to 9 and earns 10 or 8.
int ArcherController::DrawPathNum(double score) {
    if (score < 1) return platform::Random::Range(30, 37);
    if (score <= 2) return platform::Random::Range(10, 30);
    if (score <= 3) return platform::Random::Range(1, 19);
    if (score <= 4) return platform::Random::Range(0, 10);
    return 0;
}

// The limits here must move together with the bands of DrawPathNum and the order of arrowPaths, or
// an arrow would score differently from the ring it is seen to hit.
int ArcherController::PathPoints(int pathNum) {
    if (pathNum < 0) return 0;
    if (pathNum == 0) return 10;
    if (pathNum <= 9) return 8;
    if (pathNum <= 18) return 6;
    if (pathNum <= 29) return 3;
    return 0;
}

void ArcherController::Start() {
    Show(_ScoreTxtUI.get(), false);
    std::weak_ptr<platform::LifeToken> life = Token();
    // The relay keeps these handlers and they hold a bare pointer to the archer, so each call
    // first checks the life token and does nothing once the archer is gone.
    auto guarded = [this, life](void (ArcherController::*fn)()) {
        return [this, life, fn] {
            auto alive = life.lock();
            if (alive && alive->alive) (this->*fn)();
        };
    };
    if (ArcherActionsController* relay = arrowActionController.get()) {
        relay->AddArrowLaunchedHandler(guarded(&ArcherController::ArrowLaunched));
        relay->AddDollyHandler(guarded(&ArcherController::MoveCameraDolly));
        relay->AddShootCompleteHandler(guarded(&ArcherController::ShootComplete));
    } else {
        Log::Warning("Archer: no animation event relay; arrows never leave the bow");
    }
    // Taken before any dolly run moves the camera; ReReady puts it back here after a shot.
    if (GameObject* cam = mainCam.get()) defaultCameraPosition = cam->transform().position();
    audioSource = GetComponent<platform::AudioSource>();
    initialYPos = transform().localPosition.y;
    if (GameObject* m = GameObject::Find("ArcherySceneManager"))
        archerySceneManager = m->GetComponent<ArcherySceneManager>();
    if (!archerySceneManager) Log::Warning("Archer: no \"ArcherySceneManager\" in the scene; arrows score nothing");
    // The first arrow must be on the bow before the first shot, because later ones come only from
    // ReReady.
    CreateArrow();
    UpDownPosition();
    Show(pathText.get(), false);
}

void ArcherController::StartTrain() {
    iCurArrowCnt = iDefaultArrowCnt;
    UpdateArrowCnt();
}

void ArcherController::UpdateArrowCnt() {
    if (platform::Text* t = arrowCntText.get()) t->SetText(std::to_string(iCurArrowCnt));
}

void ArcherController::Shoot(double score) {
    if (shootButton && !shootButton->interactable) {
        Log::Info("Archer: an arrow is on its way; no second shot");
        return;
    }
    curPathNum = DrawPathNum(score);
    if (platform::Button* b = shootButton.get()) b->interactable = false;
    if (platform::Animator* a = animator.get())
        a->SetTrigger("ToShoot");
    else
        Log::Warning("Archer: no animator; the shot has no animation");
    // Counted at the shot, not at the landing: with 30 arrows the 30th shot leaves 0, so its
    // landing already sees an empty quiver.
    --iCurArrowCnt;
    UpdateArrowCnt();
}

// The last landing skipped the reload, so it happens here and turns the button on again. addScore
// still holds that last arrow's points, which ReReady then shows.
void ArcherController::GiveBonus(int added) {
    iCurArrowCnt += added;
    UpdateArrowCnt();
    StartCoroutine("ReReady");
}

void ArcherController::ArrowLaunched() {
    GameObject* arrow = curArrow.get();
    if (!arrow) {
        Log::Warning("Archer: no arrow on the bow to launch");
        return;
    }
    // Off the bow, the arrow no longer follows the bow's movement while it flies.
    arrow->SetParent(objectsTransform.get(), true);
    auto* flight = arrow->GetComponent<ArrowController>();
    Lumeris* path = nullptr;
    if (!arrowPaths.empty()) {
        std::size_t index = static_cast<std::size_t>(curPathNum);
        if (index >= arrowPaths.size()) {
            Log::Warning("Archer: no flight path " + std::to_string(curPathNum) + "; the last one is flown");
            // Only the path flown is replaced; CalcScore still goes by curPathNum.
            index = arrowPaths.size() - 1;
        }
        path = arrowPaths[index].get();
    }
    StartCoroutine("StringBack");
    if (audioSource && shootArrowSnd) audioSource->PlayOneShot(shootArrowSnd);
    if (flight && path) {
        flight->Shoot(path);
    } else {
        // Without a path to fly the arrow lands at once, so the game goes on.
        Log::Warning("Archer: the arrow has no flight path or no flight; it lands where it stands");
        ArrowHitTarget();
    }
}

void ArcherController::MoveCameraDolly() {
    GameObject* cam = mainCam.get();
    auto* dolly = cam ? cam->GetComponent<CameraDollyController>() : nullptr;
    if (dolly) dolly->SetFollowing(true);
}

void ArcherController::ShootComplete() {
    if (platform::SkinnedMeshRenderer* r = arrowMeshRenderer.get()) r->SetBlendShapeWeight(0, 0);
}

void ArcherController::ArrowHitTarget() {
    // In test mode a landing neither scores nor reloads, so the button stays off after a shot.
    if (bTest) return;
    if (curPathNum < 40 && audioSource && arrowHitSnd) audioSource->PlayOneShot(arrowHitSnd);
    // Must come before the branch below, since ReReady displays the addScore set here.
    CalcScore();
    if (iCurArrowCnt <= 0) {
        if (ArcherySceneManager* m = archerySceneManager.get())
            StartCoroutine(m->CheckBonus(), "CheckBonus");
        else
            Log::Warning("Archer: the quiver is empty and no scene manager judges the bonus");
    } else {
        StartCoroutine("ReReady");
    }
}

void ArcherController::CalcScore() {
    // Cleared first so that a miss or a late arrow shows "+0" rather than the previous arrow's
    // points.
    addScore = 0;
    const int points = PathPoints(curPathNum);
    if (points <= 0) return;
    ArcherySceneManager* m = archerySceneManager.get();
    // The end step fixed the game score that is uploaded: an arrow still in flight then lands
    // for nothing.
    if (m && m->trainPhase() != TrainSceneManager::TrainPhase::Running) {
        Log::Info("Archer: the arrow landed after the training's end; it scores nothing");
        return;
    }
    addScore = points;
    if (m) m->TransactScore(addScore);
}

// Overwrites curArrow without destroying the arrow it held; ReReady does that beforehand. Without
// a template curArrow is left as it was.
void ArcherController::CreateArrow() {
    const GameObject* tmpl = arrowTemplate.get();
    if (!tmpl) {
        Log::Warning("Archer: no arrow template");
        return;
    }
    GameObject* arrow = GameObject::Instantiate(*tmpl, nullptr, false);
    arrow->SetActive(true);
    if (const GameObject* place = fixedArrow.get()) {
        arrow->transform().SetPosition(place->transform().position());
        arrow->transform().SetRotation(place->transform().rotation());
    }
    curArrow = arrow;
    if (auto* flight = arrow->GetComponent<ArrowController>()) {
        std::weak_ptr<platform::LifeToken> life = Token();
        // Each copy gets its own arrival handler, guarded by the life token because the arrow is a
        // separate object from the archer.
        flight->AddArrowHitTargetHandler([this, life] {
            auto alive = life.lock();
            if (alive && alive->alive) ArrowHitTarget();
        });
    }
    arrow->SetParent(bow.get(), true);
}

// Each finished tween starts the next, so one call keeps the bob going, 1.2 s each way. The flag
// starts true, so the first move goes to the raised height, 0.004 above the start, and the second
// returns.
void ArcherController::UpDownPosition() {
    const float to = bPositionDown ? initialYPos + 0.004f : initialYPos;
    bPositionDown = !bPositionDown;
    platform::Transform* t = &transform();
    std::weak_ptr<platform::LifeToken> life = Token();
    platform::Tweens::To([t] { return t->position().y; },
                         [t](float y) {
                             platform::Vector3 p = t->position();
                             p.y = y;
                             t->SetPosition(p);
                         },
                         to, 1.2, gameObject())
        .OnComplete([this, life] {
            auto alive = life.lock();
            if (alive && alive->alive) UpDownPosition();
        });
}

// Raises the blend weight to 100 in five steps over roughly 0.05 s; it stays there until
// ShootComplete sets it to 0. The renderer is fetched anew at each step because it may disappear
// during a wait.
platform::Routine ArcherController::StringBack() {
    for (float w : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f}) {
        if (platform::SkinnedMeshRenderer* r = arrowMeshRenderer.get()) r->SetBlendShapeWeight(0, w);
        co_await platform::WaitForSeconds(0.01);
    }
}

platform::Routine ArcherController::ReReady() {
    // Of the possible points, 8 and 10 play the first effect and 10 plays the second as well; 6, 3
    // and 0 play neither.
    if (addScore > 6 && _HitFX_1) _HitFX_1->Play();
    if (addScore == 10 && _HitFX_2) _HitFX_2->Play();
    if (platform::Text* t = _ScoreTxtUI.get()) {
        t->SetText("+" + std::to_string(addScore));
        Show(t, true);
    }
    // Leaves the points and the landed arrow in view. Everything after this wait runs in one go.
    co_await platform::WaitForSeconds(1.5);
    Show(_ScoreTxtUI.get(), false);
    if (GameObject* old = curArrow.get()) GameObject::Destroy(old);
    CreateArrow();
    if (GameObject* cam = mainCam.get()) {
        // Following is switched off before the camera is moved back, otherwise the dolly would
        // carry it along its path again.
        if (auto* dolly = cam->GetComponent<CameraDollyController>()) dolly->SetFollowing(false);
        cam->transform().SetPosition(defaultCameraPosition);
    }
    StopCoroutine("StringBack");
    // Turned on last, so no shot can start before the new arrow is on the bow and the camera is
    // back.
    if (platform::Button* b = shootButton.get()) b->interactable = true;
}
