/*
 * Hands a click on a planet button to the scene's manager as that button's iPlanetNum. The manager
 * is looked up by object name and kept; while the reference is empty, each call to Manager
 * searches again.
 */
#include "games/eeg/planet/PlanetButtonController.h"

#include "games/eeg/planet/PlanetSceneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void PlanetButtonController::Start() { Manager(); }

PlanetSceneManager* PlanetButtonController::Manager() {
    if (!planetSceneManager) {
        platform::GameObject* holder = platform::GameObject::Find("PlanetSceneManager");
        planetSceneManager = holder ? holder->GetComponent<PlanetSceneManager>() : nullptr;
    }
    return planetSceneManager.get();
}

void PlanetButtonController::ButtonClicked() {
    // Found here too when the click comes before the button's first frame.
    if (PlanetSceneManager* m = Manager())
        m->ButtonClicked(iPlanetNum);
    else
        platform::Log::Warning("PlanetButtonController: no \"PlanetSceneManager\"; the answer is lost");
}
