/*
 * Picks one spoon model, hides the others and steers it by score, keys and fold buttons. Scores
 * and number keys both go through SetNextSpot, while a fold button sets a twist trigger on the
 * animator and, when no training has begun, starts one. SceneInit fills spoonAnim and
 * spoonActionController, on which the other methods depend; each tests its reference and leaves
 * the spoon alone when it is empty.
 */
#include "games/eeg/spoon/SpoonSceneManager.h"

#include "games/eeg/spoon/SpoonActionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Animator.h"
#include "platform/ui/KeyboardInput.h"

using platform::Log;

SpoonSceneManager::SpoonSceneManager() {
    RegisterMethod("TwistFold1", &SpoonSceneManager::TwistFold1);
    RegisterMethod("TwistFold2", &SpoonSceneManager::TwistFold2);
    RegisterMethod("TwistFold3", &SpoonSceneManager::TwistFold3);
}

// Each upper bound belongs to the lower spot: 2.0 gives 1, while 2.1 gives 2.
int SpoonSceneManager::SpotOf(double score) {
    if (score <= 0) return 0;
    if (score <= 2) return 1;
    if (score <= 3) return 2;
    if (score <= 4) return 3;
    return 4;
}

void SpoonSceneManager::SceneInit() {
    for (auto& anim : spoonAnims)
        if (anim) anim->gameObject()->SetActive(false);
    // The size is tested first, since the index must not be used on a shorter list.
    if (kSpoonIndex >= static_cast<int>(spoonAnims.size()) || !spoonAnims[kSpoonIndex]) {
        Log::Warning("Spoon: the scene has no spoon model " + std::to_string(kSpoonIndex));
        return;
    }
    platform::Animator* anim = spoonAnims[kSpoonIndex].get();
    anim->gameObject()->SetActive(true);
    spoonAnim = anim;
    spoonActionController = anim->GetComponent<SpoonActionController>();
    if (!spoonActionController) Log::Warning("Spoon: the spoon in use has no SpoonActionController");
    anim->SetTrigger("Fold" + std::to_string(0));
    anim->SetFloat("Direction", 0);
}

void SpoonSceneManager::InformCurScore() {
    if (SpoonActionController* spoon = spoonActionController.get()) spoon->SetNextSpot(SpotOf(curBrainScore));
}

void SpoonSceneManager::Update() {
    SpoonActionController* spoon = spoonActionController.get();
    if (!spoon) return;
    // Digit 1 stands for spot 0, so digit 5 reaches the last spot, 4.
    for (int digit = 1; digit <= 5; ++digit)
        if (platform::KeyboardInput::GetKeyDown(platform::KeyboardInput::Digit(digit))) spoon->SetNextSpot(digit - 1);
}

void SpoonSceneManager::TwistFold(int n) {
    switch (trainPhase()) {
        case TrainPhase::Idle:
            // The training base's start without its start hooks: prepared once, one loop. In a
            // server set this press is the start, so the set's own start 2 s after the scene
            // opened must not prepare the training a second time.
            CancelInvoke("StartButtonClicked");
            ReadyTrainStart();
            break;
        case TrainPhase::Running:
            break;
        default:
            Log::Info("Spoon: the training has ended; the fold button does nothing");
            return;
    }
    if (platform::Animator* anim = spoonAnim.get()) {
        anim->SetTrigger("TwistFold" + std::to_string(n));
        // Bending under way is held here. The next score or key that asks for a spot other than
        // curSpot sets it going again.
        anim->SetFloat("Direction", 0);
    }
    for (auto& button : FoldButtons)
        if (button) button->SetActive(false);
}

void SpoonSceneManager::StopTrain() {
    StopCoroutine("TrainRoutine");
    if (platform::Animator* anim = spoonAnim.get()) anim->SetFloat("Direction", 0);
    EegGameSceneManager::StopTrain();
}
