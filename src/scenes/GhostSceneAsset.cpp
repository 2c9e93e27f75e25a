/*
 * Sets up the ghost scene on top of the shared training layout and hands the pieces to GhostMgr.
 * The score text, light and ghost parent are made first, because the manager's fields point at
 * them and are filled last.
 */
#include "scenes/GhostSceneAsset.h"

#include <string>

#include "games/eeg/ghost/GhostMgr.h"
#include "games/eeg/ghost/GhostMove.h"
#include "platform/media/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void GhostSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    platform::Text* score = SceneKit::MakeText(parts.hud, "ScoreText", "0");

    GameObject* lightObject = GameObject::Create("PointLight");
    lightObject->transform().localPosition = {0, 8, 5};
    auto* light = lightObject->AddComponent<platform::Light>();
    light->intensity = 0.3f;

    GameObject* ghosts = GameObject::Create("Ghosts");
    for (int i = 0; i < kGhostCount; ++i) {
        GameObject* ghost = GameObject::Create("Ghost" + std::to_string(i), ghosts);
        // The row is centred on x = 0 with 4 units between ghosts: ghost 0 stands at -10 and ghost
        // 5 at -10 + 4 x 5 = 10.
        ghost->transform().localPosition = {-10.0f + 4.0f * static_cast<float>(i), 0, 15};
        // Body, Eyes and CatchEffects have to be created in this order, since they are looked up
        // as children 0, 1 and 2.
        GameObject::Create("Body", ghost);
        GameObject::Create("Eyes", ghost);
        GameObject* effects = GameObject::Create("CatchEffects", ghost);
        for (int e = 0; e < GhostMove::kEffectCount; ++e) {
            GameObject* effect = GameObject::Create("Effect" + std::to_string(e), effects);
            // Effects 0 and 1 are hidden by the game's set-up, the others here.
            if (e >= 2) effect->SetActive(false);
        }
        ghost->AddComponent<GhostMove>();
        ghost->SetActive(false);
    }

    auto* m = TrainSceneAsset::AddManager<GhostMgr>(parts);
    m->_Score_txt = score;
    m->_pointLight = light;
    m->_Obj = ghosts;
    m->_StartBtn = BasicObject::getChildObject(parts.hud, "StartButton")->GetComponent<platform::Button>();
}
