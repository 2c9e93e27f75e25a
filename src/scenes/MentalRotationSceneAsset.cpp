#include "scenes/MentalRotationSceneAsset.h"

#include <string>

#include "games/cognitive/quest/CubeControl.h"
#include "games/cognitive/quest/MentalRotationSceneManager.h"
#include "games/cognitive/quest/RotateController.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Camera.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

void MentalRotationSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = true, .intervalMul = 5, .intervalAdd = 5}, false);

    // One unit cube; the figures are copies of it (their edges outlined, so that each cube
    // can be counted).
    GameObject* cubeTemplate = GameObject::Create("CubeTemplate");
    cubeTemplate->AddComponent<platform::MeshFilter>()->mesh = platform::Mesh::Cube();
    cubeTemplate->AddComponent<platform::MeshRenderer>()->material->color = platform::Color::FromBytes(90, 150, 230);
    cubeTemplate->SetActive(false);

    // The camera before the two figures.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().localPosition = {0, 0, -17};
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = platform::Color::FromBytes(38, 44, 56);

    // Step vectors of the digits: 0 and 1, 2 and 3, 4 and 5 are opposite unit steps along x,
    // y and z. With them variant 1 of every shape is the mirror image of variant 0 (its digits
    // 2 and 3, or 4 and 5, swap), never the same figure turned.
    const std::array<platform::Vector3, 6> steps{platform::Vector3{1, 0, 0},  platform::Vector3{-1, 0, 0},
                                                 platform::Vector3{0, 1, 0},  platform::Vector3{0, -1, 0},
                                                 platform::Vector3{0, 0, 1},  platform::Vector3{0, 0, -1}};
    std::array<CubeControl*, 2> builders{};
    std::array<GameObject*, 2> containers{};
    for (int i = 0; i < 2; ++i) {
        GameObject* container = GameObject::Create("FigureContainer" + std::to_string(i));
        container->transform().localPosition = {i == 0 ? -4.5f : 4.5f, 0.5f, 0};
        container->AddComponent<RotateController>()->_speed = 20.0f;
        GameObject* figure = GameObject::Create("Figure" + std::to_string(i), container);
        auto* builder = figure->AddComponent<CubeControl>();
        builder->cubeTemplate = cubeTemplate;
        builder->cubesFirstPos = {0, 0, 0};
        builder->dirVectors = steps;
        builders[static_cast<std::size_t>(i)] = builder;
        containers[static_cast<std::size_t>(i)] = container;
    }
    builders[1]->bFirstContainer = false;
    builders[1]->otherCubeControl = builders[0];

    GameObject* answers = QuestSceneKit::MakeAnswerButtons(parts.area, false);
    GameObject* board = SceneKit::Object("Scoreboard", parts.area);
    SceneKit::MakeText(board, "ScoreText");
    SceneKit::MakeText(parts.area, "TimeOverText", "Time over");

    auto* m = TrainSceneAsset::AddManager<MentalRotationSceneManager>(parts.train);
    QuestSceneKit::BindAnswers(parts, m, answers);
    m->cubeControls = {builders[0], builders[1]};
    m->cubeContainers = {containers[0], containers[1]};
}
