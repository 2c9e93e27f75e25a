/*
 * Holds the process-wide edition, language and training state in one set of statics, and offers
 * small helpers over the object tree, JSON values and the active scene. InitSetting derives the
 * edition flags from buildEdition, so buildEdition must be set before it runs. ResetStatics clears
 * those flags along with the rest, and they stay false until InitSetting runs again.
 */
#include "core/BasicObject.h"

#include "core/TrainInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using platform::GameObject;

void BasicObject::ResetStatics() {
    currentSceneManager.reset();
    currentTrainSceneManager.reset();
    userId.clear();
    trainingProtocol = 0;
    trainingLevel = 0;
    // Zero would equal iKor, so the start value lies outside the language numbers 0 to 4.
    langNum = -1;
    iTmpLangNum = 0;
    bXvVersion = bEegFileUpload = bUseMentalState = bGravindVersion = bQrvVersion = false;
    bServerSetTraining = false;
    trainingOrder.fill(-1);
    trainingTime.fill(-1);
    trainingTestCount.fill(-1.0f);
    trainingCount.fill(-1.0f);
    trainingBlockCount.fill(-1.0f);
    trainingGameLevel.fill(-1.0f);
    iServerSetTrainCount = 0;
    curServerSetTrainingOrder = 0;
    bTraining = bTesting = bDeviceSelectable = false;
    bestScores.fill(0);
    d2.fill(-1);
    d2NxN.fill(-1);
    mentalRotation.fill(-1);
    pov.fill(-1);
    stroop.fill(-1);
    memoBox.fill(-1);
    localizationManager.reset();
    buildEdition = Edition::Qrv;
}

void BasicObject::InitSetting() {
    // All three flags are assigned, so a flag left from another edition is cleared and exactly the
    // configured one is true.
    bQrvVersion = buildEdition == Edition::Qrv;
    bXvVersion = buildEdition == Edition::Xv;
    bGravindVersion = buildEdition == Edition::Gravind;
    bEegFileUpload = true;
    bUseMentalState = true;
    bDeviceSelectable = true;
    if (TrainInfo* info = TrainInfo::instance.get())
        info->InitTrainInfo();
    else
        platform::Log::Warning("InitSetting: no training record registered");
}

GameObject* BasicObject::getChildObject(GameObject* from, const std::string& name) {
    if (!from) return nullptr;
    GameObject* found = nullptr;
    from->ForEachInTree([&](GameObject* g) {
        // The walk goes on after a match; testing `found` first keeps a later object of the same
        // name from replacing it.
        if (!found && g->name == name) found = g;
    });
    return found;
}

GameObject* BasicObject::AddChildFromTemplate(GameObject* parent, const GameObject* tmpl) {
    if (!tmpl) {
        platform::Log::Warning("AddChildFromTemplate: no template");
        return nullptr;
    }
    return GameObject::Instantiate(*tmpl, parent, true);
}

bool BasicObject::JsonDataContainsKey(const platform::Json* value, const std::string& key) {
    return value && value->is_object() && value->contains(key);
}

int BasicObject::GetCurrentSceneIndex() const { return platform::Engine::Get().ActiveSceneIndex(); }

void BasicObject::CloseApp() { platform::Engine::Get().Quit(); }
