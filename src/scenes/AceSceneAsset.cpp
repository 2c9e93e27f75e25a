/*
 * Builds the dog-fight scene in code and hands its parts to an AceMgr. The shared training layout
 * comes first because the game's texts and reticle hang from its HUD. The camera, jets, effects
 * and clouds follow as world objects, and the manager comes last, since its fields refer to what
 * was made before it.
 */
#include "scenes/AceSceneAsset.h"

#include <string>

#include "games/eeg/ace/AceMgr.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

namespace {

// Puts a particle system and its modules on one new object. One-shot effects pass loop = false and
// set the duration on the returned system.
platform::ParticleSystem* Particles(const std::string& name, GameObject* parent, bool loop = true) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->loop = loop;
    go->AddComponent<platform::ParticleModules>();
    return ps;
}

platform::AudioSource* Audio(const std::string& name) {
    return GameObject::Create(name)->AddComponent<platform::AudioSource>();
}

}  // namespace

void AceSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    platform::Text* score = SceneKit::MakeText(hud, "ScoreText", "0");
    platform::Text* distance = SceneKit::MakeText(hud, "DistanceText", "0.0m");
    // The reticle hangs under GameHud but the two texts under the HUD itself, so the manager's
    // _Hud covers the reticle and not the texts.
    GameObject* gameHud = SceneKit::Object("GameHud", hud);
    platform::Image* reticle = SceneKit::MakeImage(gameHud, "FocusAim");
    reticle->gameObject()->transform().localScale = platform::Vector3(0.1f);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 1.5f, -8};

    // The player's jet, placed where the intro starts it; its missiles rest at their local
    // places (the set-up notes them as world place + 5 in y, which matches from here).
    GameObject* jet = GameObject::Create("PlayerJet");
    jet->transform().localPosition = {0, -5, 0};
    GameObject* body = GameObject::Create("Body", jet);
    GameObject* wings = GameObject::Create("Wings", body);
    Particles("LeftWingTrail", wings, false)->duration = 1.0;
    Particles("RightWingTrail", wings, false)->duration = 1.0;
    std::vector<platform::Ref<GameObject>> missiles;
    for (int i = 0; i < 2; ++i) {
        GameObject* missile = GameObject::Create("Missile_" + std::to_string(i), jet);
        // World y is -5 - 0.5 = -5.5, and the set-up's + 5 brings back the local -0.5. A jet
        // starting at another y would break this match.
        missile->transform().localPosition = {i == 0 ? -1.5f : 1.5f, -0.5f, 1.0f};
        GameObject::Create("Body", missile);
        GameObject::Create("Flame", missile)->SetActive(false);
        missiles.emplace_back(missile);
    }

    GameObject* enemy = GameObject::Create("EnemyJet");
    enemy->transform().localPosition = {0, 20, -90};
    GameObject::Create("Body", enemy);
    GameObject::Create("Wings", enemy);
    GameObject* effects = GameObject::Create("Effects", enemy);
    platform::ParticleSystem* explosion = Particles("Explosion", effects, false);
    explosion->duration = 2.0;
    explosion->gameObject()->SetActive(false);

    // These three have no parent, so moving a jet does not carry them along.
    platform::ParticleSystem* speedFx = Particles("SpeedFx", nullptr);
    platform::ParticleSystem* topClouds = Particles("TopClouds", nullptr);
    platform::ParticleSystem* bottomClouds = Particles("BottomClouds", nullptr);

    auto* m = TrainSceneAsset::AddManager<AceMgr>(parts);
    // The button comes from the shared layout, which must have made it under this name: the
    // lookup's result is used at once.
    m->_StartBtn = BasicObject::getChildObject(hud, "StartButton")->GetComponent<platform::Button>();
    m->_Score_txt = score;
    m->_distance_txt = distance;
    m->_MainCam = cam;
    m->_Hud = gameHud;
    m->_Obj = jet;
    m->_Enemy = enemy;
    m->_FocusAim_rect = reticle->gameObject();
    // The same reticle as the field above, here as the image instead of its object.
    m->_Anim_sp = reticle;
    m->_SpeedFx = speedFx;
    m->_TopClouds = topClouds;
    m->_BottomClouds = bottomClouds;
    m->_missileList = missiles;
    m->_SFX_0_AudioSource = Audio("SFX_0");
    m->_SFX_1_AudioSource = Audio("SFX_1");
    m->_BGMAudioSource = Audio("BGM");
    m->_BGMAudioSource->loop = true;
    for (const char* clip : {"EnemyApproach", "IntroSecond", "MissileLaunch", "Explosion"})
        m->_SFXclips.push_back(platform::MakeAsset<platform::AudioClip>(clip));
    m->_BGMclips.push_back(platform::MakeAsset<platform::AudioClip>("DogFightMusic"));
}
