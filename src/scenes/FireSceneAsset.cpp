/*
 * Builds the fire scene: a warm light, a fire with looping sound and flames, a row of foods and
 * three serving effects, on top of the shared training layout. Foods and effects are created in
 * their resting state, raw and switched off respectively, and passed to the manager as lists. The
 * manager also takes over the shared layout's start button, so that button has to stay enabled in
 * the options.
 */
#include "scenes/FireSceneAsset.h"

#include <string>

#include "games/eeg/fire/FireMgr.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Light.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

namespace {

platform::ParticleSystem* Particles(const std::string& name, GameObject* parent, bool loop) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // The caller decides whether the effect repeats: flames do, while the cooking effect plays
    // once per start.
    ps->loop = loop;
    go->AddComponent<platform::ParticleModules>();
    return ps;
}

}  // namespace

void FireSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;
    platform::Text* score = SceneKit::MakeText(hud, "ScoreText", "0");
    platform::Text* foodCount = SceneKit::MakeText(hud, "FoodCountText", "0");

    GameObject* lightGo = GameObject::Create("FireLight");
    auto* light = lightGo->AddComponent<platform::Light>();
    // The light begins at the manager's resting range, so the scene opens with the fire at rest.
    light->range = FireMgr::kRestLightRange;
    light->color = platform::Color(1.0f, 0.55f, 0.2f, 1);

    GameObject* fire = GameObject::Create("FireFX");
    auto* crackle = fire->AddComponent<platform::AudioSource>();
    crackle->clip = platform::MakeAsset<platform::AudioClip>("FireCrackle");
    crackle->loop = true;
    Particles("Flames_1", fire, true);
    Particles("Flames_2", fire, true);

    GameObject* grill = GameObject::Create("Foods");
    std::vector<platform::Ref<GameObject>> foods;
    for (int i = 0; i < FireMgr::kBatchSize; ++i) {
        GameObject* food = GameObject::Create("Food_" + std::to_string(i), grill);
        // Spaces the foods 0.5 apart from x -1.25. A batch of six ends at 1.25 and is centred on
        // 0; another batch size would need a new starting x.
        food->transform().localPosition = {-1.25f + 0.5f * static_cast<float>(i), 0.6f, 0};
        // The children are created in a fixed order: raw at index 0, cooked at 1, the cooking
        // effect at 2.
        GameObject::Create("Raw", food);
        GameObject::Create("Cooked", food)->SetActive(false);
        Particles("CookFX", food, false)->duration = 0.8;
        foods.emplace_back(food);
    }
    std::vector<platform::Ref<GameObject>> serveFx;
    for (int i = 0; i < 3; ++i) {
        GameObject* fx = GameObject::Create("ServeFX_" + std::to_string(i));
        fx->AddComponent<platform::ParticleSystem>()->loop = true;
        fx->SetActive(false);
        serveFx.emplace_back(fx);
    }

    auto* m = TrainSceneAsset::AddManager<FireMgr>(parts);
    // The result of the lookup is used at once, so a start button has to exist under the HUD by
    // this point.
    m->_StartBtn = BasicObject::getChildObject(hud, "StartButton")->GetComponent<platform::Button>();
    m->_Score_txt = score;
    m->_fireLight = light;
    m->_FireFX = fire;
    m->_FoodsList = foods;
    // This list holds the three serving effects, not the CookFX children, which stay with their
    // foods.
    m->_FoodCookFX = serveFx;
    m->_FoodCount_txt = foodCount;
}
