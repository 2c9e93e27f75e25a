/*
 * Turns each brain score into rockets from an object pool and into a change of one scene light.
 * InformCurScore starts the routines for a tick and returns at once, so rockets and light steps of
 * several ticks can overlap. The light routines share fireworkLightRange, which holds the current
 * range between ticks, and copy it to the light after each step. SceneInit has to find the pool
 * and the light first; without them the routines still run but have nothing to show.
 */
#include "games/eeg/fireworks/FireworksSceneManager.h"

#include <cmath>
#include <cstdio>

#include "core/ObjectPooler.h"
#include "games/eeg/fireworks/FireworkController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/Light.h"

using platform::GameObject;
using platform::Log;

FireworksSceneManager::FireworksSceneManager() {
    RegisterRoutine("lightOnRoutine", &FireworksSceneManager::lightOnRoutine);
    RegisterRoutine("lightOffRoutine", &FireworksSceneManager::lightOffRoutine);
}

std::string FireworksSceneManager::PoolTag(int fireworkNum) {
    char buf[32];
    // Zero padding keeps one-digit numbers in the tags' two-digit form. The longest int gives 8
    // letters, 11 characters and the terminator, which fits in 32.
    std::snprintf(buf, sizeof buf, "Firework%02d", fireworkNum);
    return buf;
}

void FireworksSceneManager::SceneInit() {
    GameObject* pooler = GameObject::Find("ObjectPooler");
    objectPooler = pooler ? pooler->GetComponent<ObjectPooler>() : nullptr;
    if (!objectPooler) Log::Warning("Fireworks: no \"ObjectPooler\" in the scene; no rocket flies");
    GameObject* light = GameObject::Find("FireworkLight");
    fireworkLight = light ? light->GetComponent<platform::Light>() : nullptr;
    if (!fireworkLight) Log::Warning("Fireworks: no \"FireworkLight\" in the scene");
}

void FireworksSceneManager::InformCurScore() {
    const double s = curBrainScore;
    if (s > 0) {
        // The score is passed by value, so a running volley keeps its own count when the next tick
        // changes curBrainScore.
        StartCoroutine(ReadyShootFirework(s), "ReadyShootFirework");
        StartCoroutine("lightOnRoutine");
    } else if (fireworkLightRange > 0) {
        StartCoroutine("lightOffRoutine");
    }
}

void FireworksSceneManager::StopTrain() {
    StopCoroutine("TrainRoutine");
    EegGameSceneManager::StopTrain();
}

platform::Routine FireworksSceneManager::ReadyShootFirework(double score) {
    // The comparison is exact: 1.0 takes the first set, while 1.5 goes to the loop below and
    // shoots one rocket of the second set.
    if (score == 1.0) {
        ShootFirework(platform::Random::Range(kFirstSetMin, kFirstSetMax + 1));
    } else {
        // A score of 3.7 gives 3 rockets, at 0, 0.1 and 0.2 s from the routine's start; 0.4 gives
        // none.
        const int n = LevelOf(score);
        for (int i = 0; i < n; ++i) {
            // The integer Range leaves out its upper bound, so the + 1 lets number 12 come up.
            ShootFirework(platform::Random::Range(kSecondSetMin, kSecondSetMax + 1));
            co_await platform::WaitForSeconds(kRocketGap);
        }
    }
    co_await platform::NextFrame();
}

void FireworksSceneManager::ShootFirework(int fireworkNum) {
    ObjectPooler* pooler = objectPooler.get();
    if (!pooler) {
        Log::Warning("Fireworks: no pool; rocket " + std::to_string(fireworkNum) + " is not shot");
        return;
    }
    GameObject* copy = pooler->SpawnFromPool(PoolTag(fireworkNum));
    if (!copy) return;  // the pool has logged the missing tag
    if (FireworkController* rocket = copy->GetComponent<FireworkController>())
        rocket->Launched(fireworkNum);
    else
        Log::Warning("Fireworks: the copy of " + PoolTag(fireworkNum) + " carries no FireworkController");
}

void FireworksSceneManager::ApplyLightRange() {
    if (platform::Light* light = fireworkLight.get()) light->range = fireworkLightRange;
}

// Several light routines may run at once, each stepping the shared range at its own pace.
platform::Routine FireworksSceneManager::lightOnRoutine() {
    co_await platform::WaitForSeconds(kLightOnDelay);
    ApplyLightRange();
    // The shared range is read again after each wait, so steps of other routines count too. Alone,
    // a climb from 0 reaches 140 in ten steps, about 1 s.
    while (fireworkLightRange < kLightMax) {
        fireworkLightRange += kLightOnStep;
        ApplyLightRange();
        co_await platform::WaitForSeconds(kLightStepSeconds);
    }
}

platform::Routine FireworksSceneManager::lightOffRoutine() {
    // From 140, a fade that runs alone takes fourteen steps of 10, about 1.4 s.
    while (fireworkLightRange > 0) {
        fireworkLightRange -= kLightOffStep;
        ApplyLightRange();
        co_await platform::WaitForSeconds(kLightStepSeconds);
    }
}
