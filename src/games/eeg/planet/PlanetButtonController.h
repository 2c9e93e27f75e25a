#pragma once
// One of the nine planet buttons of the planet order game: the planet it stands for, and its
// click as one answer of the game.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"

class PlanetSceneManager;

class PlanetButtonController : public BasicObject {
public:
    // ---- fields ----
    int iPlanetNum = 0;
    platform::Ref<PlanetSceneManager> planetSceneManager;

    // The first frame: the manager on the object "PlanetSceneManager".
    void Start() override;

    // Bound to the button's click: one answer with this button's planet.
    void ButtonClicked();
    void SetPlanetNum(int no) { iPlanetNum = no; }

private:
    PlanetSceneManager* Manager();
};
