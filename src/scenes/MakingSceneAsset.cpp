/*
 * Adds a score text and a stage of six dissolving objects to the shared training layout, then
 * gives them to MakingMgr. The renderers are collected while the objects are made, so the manager
 * receives them in stage order.
 */
#include "scenes/MakingSceneAsset.h"

#include <string>

#include "games/eeg/making/MakingMgr.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void MakingSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;
    platform::Text* score = SceneKit::MakeText(hud, "ScoreText", "0");

    GameObject* stage = GameObject::Create("Stage");
    std::vector<platform::Ref<platform::MeshRenderer>> objects;
    const char* names[] = {"Vase", "Chair", "Lamp", "Teapot", "Clock", "Bicycle"};
    for (const char* name : names) {
        GameObject* go = GameObject::Create(name, stage);
        auto* r = go->AddComponent<platform::MeshRenderer>();
        r->material->name = std::string("Dissolve_") + name;
        // A cutoff of 1 means fully dissolved, so no object can be seen until its value is lowered
        // towards 0.
        r->material->SetFloat(MakingMgr::kCutoff, 1.0f);
        objects.emplace_back(r);
    }

    auto* m = TrainSceneAsset::AddManager<MakingMgr>(parts);
    m->_StartBtn = BasicObject::getChildObject(hud, "StartButton")->GetComponent<platform::Button>();
    m->_Score_txt = score;
    m->_Obj = stage;
    // Same order as the names array: index 0 is the vase and index 5 the bicycle.
    m->_ObjMeshRenderers = objects;
}
