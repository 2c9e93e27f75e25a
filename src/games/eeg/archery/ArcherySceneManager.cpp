/*
 * Links the training's score to the archer and decides what follows an empty quiver. A shot passes
 * curBrainScore to the archer, and the points return through TransactScore, which adds them to
 * both the game score and the bonus tally. Once the last arrow has landed the archer starts
 * CheckBonus, which reads that tally. bBonusOffered stays set from the popup's opening to its
 * confirmation, so that a pause in between can restore it.
 */
#include "games/eeg/archery/ArcherySceneManager.h"

#include "games/eeg/archery/ArcherController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;

int ArcherySceneManager::BonusArrows(int tally) {
    if (tally < 50) return 0;
    if (tally <= 100) return 10;
    if (tally <= 200) return 20;
    return 30;
}

void ArcherySceneManager::SceneInit() {
    if (GameObject* go = GameObject::Find("Archer")) archer = go->GetComponent<ArcherController>();
    if (!archer) Log::Warning("Archery: no \"Archer\" in the scene");
    if (platform::Text* t = levelText.get()) t->gameObject()->SetActive(false);
}

void ArcherySceneManager::PostStartTrain() {
    if (GameObject* go = shootButton.get()) go->SetActive(true);
    if (ArcherController* a = archer.get()) a->StartTrain();
}

void ArcherySceneManager::ShootButtonClicked() {
    if (trainPhase() != TrainPhase::Running) {
        Log::Info("Archery: no training is running; the shot is ignored");
        return;
    }
    if (ArcherController* a = archer.get()) a->Shoot(curBrainScore);
}

void ArcherySceneManager::BonusConfirmButtonClicked() {
    bBonusOffered = false;
    // The tally starts again from 0, so each further bonus must be earned with the arrows just
    // granted.
    iBonusScore = 0;
    if (ArcherController* a = archer.get()) a->GiveBonus(iBonusArrow);
    ClosePopup();
}

void ArcherySceneManager::TransactScore(int added) {
    AddScore(added);
    iBonusScore += added;
}

platform::Routine ArcherySceneManager::CheckBonus() {
    co_await platform::WaitForSeconds(1);
    if (trainPhase() != TrainPhase::Running) {
        // The countdown or the stop button ended the training while the last arrow flew.
        Log::Info("Archery: the training has ended; no bonus is offered");
        co_return;
    }
    // The limit of 50 matches the lowest tally BonusArrows rewards, so an offer is at least 10
    // arrows. A tally of 120 with 5 s left offers 20; with 4 s left the training ends.
    if (iTrainSec > 4 && iBonusScore >= 50) {
        iBonusArrow = BonusArrows(iBonusScore);
        if (platform::Text* t = bonusText.get()) t->SetText("+ " + std::to_string(iBonusArrow));
        if (GameObject* popup = bonusPopup.get()) {
            bBonusOffered = true;
            OpenPopup(popup, true);
            co_return;
        }
        Log::Warning("Archery: no bonus popup in the scene; the bonus is granted at once");
        BonusConfirmButtonClicked();
        co_return;
    }
    StopTrain();
}

void ArcherySceneManager::PostContinueBottonClicked() {
    // The base handler runs first, and the bonus popup is opened only after it.
    EegGameSceneManager::PostContinueBottonClicked();
    if (bBonusOffered && trainPhase() == TrainPhase::Running) OpenPopup(bonusPopup.get(), true);
}
