/*
 * Builds the planet order game on top of the shared training layout. Build takes the layout's HUD,
 * hangs the answer boxes and the sliding button panel under it, puts the show planets at the scene
 * root, and then hands the finished lists to PlanetSceneManager. Button i and planet i share
 * picture i, so their lists must keep the same order. Clicks are bound last and run on the
 * PlanetButtonController of the pressed button.
 */
#include "scenes/PlanetSceneAsset.h"

#include <cstdio>
#include <string>

#include "games/eeg/planet/ChosenPlanetBoxController.h"
#include "games/eeg/planet/PlanetButtonController.h"
#include "games/eeg/planet/PlanetController.h"
#include "games/eeg/planet/PlanetSceneManager.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

namespace {

// Planet 3 gives "NewPlanetsThumbnail/p03", with the number padded to two digits. The whole path
// loads the button's sprite, and the part after the slash, "p03", names the show planet's
// material, so a change of format here affects both.
std::string PicturePath(int planet) {
    char path[64];
    std::snprintf(path, sizeof path, "NewPlanetsThumbnail/p%02d", planet);
    return path;
}

}  // namespace

void PlanetSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    GameObject* boxesPanel = SceneKit::Object("ChosenPlanetsPanel", hud);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < PlanetSceneManager::kPlanetCount; ++i) {
        GameObject* box = SceneKit::Object("ChosenBox" + std::to_string(i), boxesPanel);
        SceneKit::MakeImage(box, "BG_Gray");
        // A new box shows its gray background and the question mark; the other three images are
        // made now but start hidden.
        SceneKit::MakeImage(box, "BG_Red")->gameObject()->SetActive(false);
        SceneKit::MakeImage(box, "BG_Blue")->gameObject()->SetActive(false);
        SceneKit::MakeImage(box, "Planet")->gameObject()->SetActive(false);
        SceneKit::MakeImage(box, "QuestionMark");
        box->AddComponent<ChosenPlanetBoxController>();
        boxes.push_back(box);
    }

    GameObject* slide = SceneKit::Object("Buttons", hud);
    slide->GetComponent<platform::RectTransform>()->anchoredPosition = {0, kButtonsStartY};
    GameObject* buttonsPanel = SceneKit::Object("PlanetButtonsPanel", slide);
    std::vector<GameObject*> buttons;
    std::vector<PlanetButtonController*> controllers;
    for (int i = 0; i < PlanetSceneManager::kPlanetCount; ++i) {
        platform::Button* button = SceneKit::MakeButton(buttonsPanel, "PlanetButton" + std::to_string(i));
        GameObject* go = button->gameObject();
        // Five in the upper row, four in the lower one.
        const bool upper = i < 5;
        // Both rows are centred on x = 0 with a step of 140: buttons 0 to 4 stand at -280, -140,
        // 0, 140 and 280, buttons 5 to 8 at -210, -70, 70 and 210. The split and the offsets fit
        // nine planets.
        const float x = upper ? -280.0f + 140.0f * static_cast<float>(i) : -210.0f + 140.0f * static_cast<float>(i - 5);
        go->transform().localPosition = {x, upper ? -160.0f : -300.0f, 0};
        button->GetComponent<platform::Image>()->sprite = platform::Resources::LoadSprite(PicturePath(i));
        controllers.push_back(go->AddComponent<PlanetButtonController>());
        buttons.push_back(go);
    }

    GameObject* planetsRoot = GameObject::Create("Planets");
    planetsRoot->transform().localPosition = {0, 0, 10};
    std::vector<GameObject*> planets;
    for (int i = 0; i < PlanetSceneManager::kPlanetCount; ++i) {
        GameObject* planet = GameObject::Create("Planet" + std::to_string(i), planetsRoot);
        planet->AddComponent<PlanetController>();
        // Its look: the picture of its button.
        planet->AddComponent<platform::MeshRenderer>()->material->name = PicturePath(i).substr(PicturePath(i).rfind('/') + 1);
        planet->SetActive(false);
        planets.push_back(planet);
    }

    auto* m = TrainSceneAsset::AddManager<PlanetSceneManager>(parts);
    m->gameObject()->name = "PlanetSceneManager";
    for (GameObject* box : boxes) m->chosenBoxes.push_back(box);
    for (GameObject* b : buttons) m->planetButtons.push_back(b);
    for (GameObject* p : planets) m->planets.push_back(p);
    m->buttons = slide;

    // Both lists were filled in the same loop, so index i means the same button in each. The
    // controller is also the binding's target, which stops a click from reaching it once it is
    // gone.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        PlanetButtonController* c = controllers[i];
        SceneKit::BindButton(buttonsPanel, buttons[i]->name, c, [c] { c->ButtonClicked(); });
    }
}
