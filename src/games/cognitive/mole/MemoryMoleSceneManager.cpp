/*
 * Runs the memory game as one looping coroutine, StartMemoryMoles, which shows a sequence and then
 * polls bWaiting until the player's strikes settle the round. The base class's hammer delivers
 * each strike to NotifyHit, which checks it against moleSeqDic and either advances curCheckNum or
 * starts FailRoutine. The flags bShowSeq, bWaiting and bFail are shared by these coroutines and
 * also gate the hammer through isHammerable. When bWaiting drops, bFail tells the loop whether to
 * replay the round or to count it as cleared.
 */
#include "games/cognitive/mole/MemoryMoleSceneManager.h"

#include "games/eeg/DisplayDelayTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Tween.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {
void Show(platform::Text* t, bool on) {
    if (t && t->gameObject()) t->gameObject()->SetActive(on);
}
}  // namespace

MemoryMoleSceneManager::MemoryMoleSceneManager() {
    RegisterRoutine("StartMemoryMoles", &MemoryMoleSceneManager::StartMemoryMoles);
    RegisterRoutine("ShowRoundRoutine", &MemoryMoleSceneManager::ShowRoundRoutine);
    RegisterRoutine("FailRoutine", &MemoryMoleSceneManager::FailRoutine);
}

void MemoryMoleSceneManager::Start() {
    trainName = "VO-MoleMemory";
    if (!BasicInit()) return;
    SetMoleTrainInfo();
    hammerLife = 5;
    // Icons from index hammerLife upward are hidden: if the scene held seven, 0 to 4 would show.
    for (int i = 0; i < static_cast<int>(hammerLives.size()); ++i)
        if (GameObject* life = hammerLives[static_cast<std::size_t>(i)].get()) life->SetActive(i < hammerLife);
    curHammerLife = hammerLife;
}

float MemoryMoleSceneManager::calcDelay() { return DisplayDelayTable::Seconds(curBrainScore); }

bool MemoryMoleSceneManager::isHammerable() {
    return WackaMoleSceneManager::isHammerable() && !bShowSeq && bWaiting && !bFail;
}

void MemoryMoleSceneManager::StartPopupRoutine(float popTime, int moleNum) {
    if (MoleController* m = MoleAt(moleNum)) m->StartPopupRoutine(popTime, false);
}

void MemoryMoleSceneManager::PostStartTrain() { StartCoroutine("StartMemoryMoles"); }

// Moles still out are left out of the draw. With ten moles, 3 shown last and 5 still out, the pool
// has eight holes. If the previous hole is the only one, both lists are empty and hole 0 is
// returned; -1 means there are no moles.
int MemoryMoleSceneManager::DrawHole() {
    std::vector<int> down, other;
    for (int i = 0; i < molesCnt; ++i) {
        if (i == prevMoleNum) continue;
        other.push_back(i);
        if (MoleController* m = MoleAt(i); m && !m->isPopupped()) down.push_back(i);
    }
    const std::vector<int>& pool = down.empty() ? other : down;
    if (pool.empty()) return molesCnt > 0 ? 0 : -1;
    if (down.empty()) platform::Log::Info(trainName + ": every other mole is still out; one is raised again");
    return pool[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(pool.size())))];
}

platform::Routine MemoryMoleSceneManager::StartMemoryMoles() {
    bFail = false;
    Show(roundLabel.get(), true);
    roundNum = 1;
    if (platform::Text* t = roundLabel.get()) t->SetText("ROUND " + std::to_string(roundNum));
    prevMoleNum = -1;
    co_await platform::WaitForSeconds(1);

    for (;;) {
        StartCoroutine("ShowRoundRoutine");
        bShowSeq = true;
        co_await platform::WaitForSeconds(2);

        // After a failed round the old steps are still stored; a cleared round has already emptied
        // them.
        moleSeqDic.clear();
        for (int step = 0; step < roundNum; ++step) {
            const int hole = DrawHole();
            if (hole < 0) break;
            // The same time sets the show and the gap to the next mole, so neighbours overlap.
            // With d = 1 the next mole starts to rise at 1.0 s, while this one sinks from 1.15 s
            // and counts as out until 1.65 s. That is why DrawHole looks for moles that are down.
            const float d = calcDelay();
            StartPopupRoutine(d, hole);
            co_await platform::WaitForSeconds(d);
            prevMoleNum = hole;
            auto seq = std::make_shared<MoleSequenceController>();
            // No step is a bomb, so CheckCorrect can only answer CORRECT or INCORRECT here.
            seq->SetInfo(hole, false);
            moleSeqDic[step] = std::move(seq);
        }

        bShowSeq = false;
        // The last mole counts as out for about 0.65 s more, so this second lets it go down before
        // strikes are accepted.
        co_await platform::WaitForSeconds(1);

        if (GameObject* go = goLabel.get()) go->SetActive(true);
        // Strikes count from here, while the go label still shows. A short round can thus be
        // settled before the polling below begins, and the loop then falls straight through.
        bWaiting = true;
        curCheckNum = 0;
        co_await platform::WaitForSeconds(1);
        if (GameObject* go = goLabel.get()) go->SetActive(false);

        while (bWaiting) co_await platform::WaitForSeconds(0.5);

        // bFail is cleared here and not in FailRoutine, because this test needs it after bWaiting
        // has dropped. roundNum is left alone, so the same length is played again.
        if (bFail) {
            bFail = false;
            co_await platform::WaitForSeconds(1);
            continue;
        }
        co_await platform::WaitForSeconds(0.5);
        if (platform::Text* t = resultLabel.get()) t->SetText("CLEAR!");
        // Must come before roundNum goes up: clearing round 3 adds 3, not 4.
        AddGameScore(roundNum);
        Show(resultLabel.get(), true);
        if (platform::AudioSource* a = audioSource.get()) a->PlayOneShot(clearClip);
        co_await platform::WaitForSeconds(1);
        Show(resultLabel.get(), false);
        moleSeqDic.clear();
        roundNum += 1;
        co_await platform::WaitForSeconds(1);
    }
}

platform::Routine MemoryMoleSceneManager::ShowRoundRoutine() {
    platform::Text* t = roundLabel.get();
    if (!t) co_return;
    t->SetText("ROUND " + std::to_string(roundNum));
    platform::Tweens::Scale(t->transform(), {1.2f, 1.2f, 1.2f}, 0.2);
    co_await platform::WaitForSeconds(0.2);
    // The label is fetched again because the reference may have emptied during the wait.
    if ((t = roundLabel.get()) != nullptr) platform::Tweens::Scale(t->transform(), {1, 1, 1}, 0.2);
}

// Unlike the base version this does not ask isHittable, since the moles are down while the player
// answers. A right strike raises its mole briefly as confirmation.
void MemoryMoleSceneManager::NotifyHit() {
    if (platform::AudioSource* a = audioSource.get()) a->PlayOneShot(hit);
    StartCoroutine("ShakeCamera");
    auto it = moleSeqDic.find(curCheckNum);
    if (it == moleSeqDic.end() || !it->second) {
        platform::Log::Warning(trainName + ": a strike with no step " + std::to_string(curCheckNum) + " expected");
        return;
    }
    if (it->second->CheckCorrect(curHitMoleNum) != MoleSequenceController::ResultType::CORRECT) {
        StartCoroutine("FailRoutine");
        return;
    }
    if (MoleController* m = MoleAt(curHitMoleNum)) {
        m->StartCheckPopupRoutine(0.2f);
        m->GetHit();
    }
    curCheckNum += 1;
    // Steps count from 0, so in round 3 the strikes on steps 0, 1 and 2 bring curCheckNum to 3 and
    // end the wait.
    if (curCheckNum >= roundNum) bWaiting = false;
}

// bFail keeps the hammer blocked throughout, so curHitMoleNum still names the wrong hole. That
// mole stays raised for 4 s, past the end of this routine.
platform::Routine MemoryMoleSceneManager::FailRoutine() {
    bFail = true;
    if (MoleController* m = MoleAt(curHitMoleNum)) m->StartWrongPopupRoutine(4.0f);
    co_await platform::WaitForSeconds(0.4);

    if (platform::AudioSource* a = audioSource.get()) a->PlayOneShot(wrongClip);
    co_await platform::WaitForSeconds(1);

    if (platform::Text* t = resultLabel.get()) t->SetText("FAIL!");
    Show(resultLabel.get(), true);
    co_await platform::WaitForSeconds(1);

    bool lastLifeLost = false;
    if (curHammerLife > 0) {
        // Icons go out from the highest index down: with five lives left, icon 4 is hidden first.
        const int icon = curHammerLife - 1;
        if (icon < static_cast<int>(hammerLives.size()))
            if (GameObject* life = hammerLives[static_cast<std::size_t>(icon)].get()) life->SetActive(false);
        curHammerLife -= 1;
        // True only on the step from 1 to 0, so a failure with no lives left does not call
        // StopTrain again.
        lastLifeLost = curHammerLife == 0;
    }
    if (lastLifeLost) {
        co_await platform::WaitForSeconds(1);
        StopTrain();
        co_await platform::NextFrame();
        co_await platform::WaitForSeconds(1);
    } else {
        co_await platform::WaitForSeconds(1);
    }

    if (platform::Text* t = resultLabel.get()) t->SetText("");
    Show(resultLabel.get(), false);
    // Cleared last, so the main loop cannot start the replay while the FAIL! label is still up.
    bWaiting = false;
}
