/*
 * Builds the fireworks scene: a light, and for each firework number a launch point, a switched-off
 * rocket template and a pool entry that joins the two under one tag. The pooler's list is complete
 * before the manager is attached. The manager is not handed the light or the pooler here, so a
 * changed object name would not show up at compile time.
 */
#include "scenes/FireworksSceneAsset.h"

#include <string>

#include "core/ObjectPooler.h"
#include "games/eeg/fireworks/FireworkController.h"
#include "games/eeg/fireworks/FireworksSceneManager.h"
#include "platform/media/Light.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void FireworksSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);

    GameObject* lightObject = GameObject::Create("FireworkLight");
    lightObject->transform().localPosition = {0, 20, 10};
    auto* light = lightObject->AddComponent<platform::Light>();
    // A range of 0 lights nothing, so the sky stays dark until the range is raised.
    light->range = 0;
    light->color = platform::Color(1.0f, 0.85f, 0.6f, 1.0f);

    GameObject* launchPoints = GameObject::Create("LaunchPoints");
    GameObject* templates = GameObject::Create("FireworkTemplates");
    GameObject::Create("PoolContainer");
    GameObject* poolerObject = GameObject::Create("ObjectPooler");
    auto* pooler = poolerObject->AddComponent<ObjectPooler>();

    for (int n = FireworksSceneManager::kFirstSetMin; n <= FireworksSceneManager::kSecondSetMax; ++n) {
        const std::string tag = FireworksSceneManager::PoolTag(n);
        const bool firstSet = n <= FireworksSceneManager::kFirstSetMax;

        // The first set rises from the middle, the second set across the sky.
        GameObject* point = GameObject::Create("LaunchPoint" + tag.substr(8), launchPoints);
        point->transform().localPosition = firstSet ? platform::Vector3(0, 0, 30)
                                                    : platform::Vector3(-16.0f + 4.0f * static_cast<float>(n - 4), 0, 30);

        GameObject* rocket = GameObject::Create(tag, templates);
        rocket->SetActive(false);
        auto* controller = rocket->AddComponent<FireworkController>();
        controller->blowSnd = platform::MakeAsset<platform::AudioClip>("firework_burst_" + tag.substr(8));
        // The remainder gives four different delays, so neighbouring numbers do not burst in step:
        // n = 5 waits one step beyond the base, n = 8 just the base.
        controller->waitBlowSndTime = kBlowDelayBase + kBlowDelayStep * static_cast<float>(n % 4);

        ObjectPooler::Pool pool;
        pool.tag = tag;
        pool.template_ = rocket;
        pool.spawnTransform = point;
        pool.size = firstSet ? kFirstSetPoolSize : kSecondSetPoolSize;
        pooler->pools.push_back(pool);
    }

    auto* m = TrainSceneAsset::AddManager<FireworksSceneManager>(parts);
    m->gameObject()->name = "FireworksSceneManager";
}
