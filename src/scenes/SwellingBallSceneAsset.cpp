/*
 * Builds the swelling-ball scene from the shared training layout, a few HUD images and buttons,
 * and one ball object in the world. The ball has no mesh of its own: four alternative looks hang
 * below it, so moving or scaling the ball carries them along. The manager is made once all of this
 * exists and is then handed the references, in the order fixed here.
 */
#include "scenes/SwellingBallSceneAsset.h"

#include <array>
#include <string>

#include "games/eeg/swellingball/SwellingBallSceneManager.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void SwellingBallSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    options.configButton = true;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    // Build adds this popup whatever the options say; configButton above only decides whether the
    // HUD gets its button. The toggle becomes a child of the popup and so is shown and hidden with
    // it.
    GameObject* config = BasicObject::getChildObject(parts.popupPanel, "ConfigPopup");
    GameObject* toggleObject = SceneKit::Object("BGModeToggle", config);
    auto* toggle = toggleObject->AddComponent<platform::Toggle>();
    SceneKit::MakeText(toggleObject, "Label", "Background mode");

    platform::Image* crosshair = SceneKit::MakeImage(hud, "Crosshair");
    crosshair->gameObject()->transform().localScale = {0.2f, 0.2f, 0.2f};
    platform::Image* target1 = SceneKit::MakeImage(hud, "Target01");
    platform::Image* target2 = SceneKit::MakeImage(hud, "Target02");
    target1->gameObject()->SetActive(false);
    target2->gameObject()->SetActive(false);

    GameObject* switches = SceneKit::Object("SwitchButtons", hud);
    platform::Button* neuro = SceneKit::MakeButton(switches, "SwichBall_Neuroball_btn", "Neuroball");
    platform::Button* sport = SceneKit::MakeButton(switches, "SwichBall_Sportball_btn", "Sports ball");
    platform::Button* target = SceneKit::MakeButton(switches, "SwichBall_Target_btn", "Target");

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().localPosition = {0, 0, 10};
    std::array<GameObject*, 4> looks{};
    const char* names[4] = {"Neuroball", "NeuroBall_Big", "Baseball", "Tennisball"};
    // Parallel to names: index 0 is Neuroball in green, index 3 is Tennisball in yellow-green. A
    // new look needs an entry in both lists and a larger count.
    const platform::Color colours[4] = {SwellingBallSceneManager::Green(), SwellingBallSceneManager::Yellow(),
                                        platform::Color(1, 1, 1, 1), platform::Color(0.8f, 1.0f, 0.2f, 1)};
    for (int i = 0; i < 4; ++i) {
        looks[static_cast<std::size_t>(i)] = GameObject::Create(names[i], ball);
        auto* renderer = looks[static_cast<std::size_t>(i)]->AddComponent<platform::MeshRenderer>();
        renderer->material->color = colours[i];
        renderer->material->name = std::string(names[i]) + "Material";
    }
    // Index 1 is NeuroBall_Big, which stays 1.3 times the ball's own scale however far the ball
    // swells.
    looks[1]->transform().localScale = {1.3f, 1.3f, 1.3f};

    auto* m = TrainSceneAsset::AddManager<SwellingBallSceneManager>(parts);
    m->_Crosshair = crosshair;
    m->bgModeToggle = toggle;
    m->_SwichBall_btns = {neuro, sport, target};
    // The looks keep the order of names, so index 2 is Baseball, whereas button 2 is Target: the
    // two arrays do not run in parallel.
    for (std::size_t i = 0; i < looks.size(); ++i) m->_Balls_tr[i] = looks[i];
    m->_Target_rect = {target1->GetComponent<platform::RectTransform>(), target2->GetComponent<platform::RectTransform>()};
}
