#include "scenes/POVSceneAsset.h"

#include <cmath>
#include <string>

#include "games/cognitive/quest/POVSceneManager.h"
#include "platform/media/Assets.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ModelKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "scenes/QuestSceneKit.h"

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vector3;

namespace {

// The markers are seen from above only, not by the answer cameras.
constexpr int kMarkerLayer = 8;
// Where the viewpoints look: the middle of a figure.
const Vector3 kFigureMiddle{0, 1.5f, 0};

// Three figures, each with parts that tell its front from its back and its left from its
// right, so that the views from the eight viewpoints differ (viewpoint 0 looks at the front,
// from -Z).
void Chair(GameObject* g) {
    const Color wood = Color::FromBytes(150, 100, 60), metal = Color::FromBytes(120, 120, 130);
    ModelKit::Part(g, "Seat", Mesh::Cube(), {0, 1.5f, 0}, {2.2f, 0.3f, 2.2f}, wood);
    ModelKit::Part(g, "Back", Mesh::Cube(), {0, 2.9f, 1.0f}, {2.2f, 2.5f, 0.25f}, Color::FromBytes(200, 40, 40));
    for (int i = 0; i < 4; ++i)
        ModelKit::Part(g, "Leg", Mesh::Cube(), {i % 2 ? 0.9f : -0.9f, 0.7f, i / 2 ? 0.9f : -0.9f}, {0.25f, 1.4f, 0.25f},
                       metal);
    ModelKit::Part(g, "Armrest", Mesh::Cube(), {-1.1f, 2.2f, 0.1f}, {0.25f, 0.25f, 1.9f}, Color::FromBytes(40, 90, 220));
}

void Lamp(GameObject* g) {
    ModelKit::Part(g, "Base", Mesh::Cylinder(), {0, 0.1f, 0}, {2.0f, 0.1f, 2.0f}, Color::FromBytes(90, 90, 100));
    ModelKit::Part(g, "Pole", Mesh::Cylinder(), {0, 1.6f, 0}, {0.2f, 1.5f, 0.2f}, Color::FromBytes(160, 160, 170));
    ModelKit::Part(g, "Arm", Mesh::Cube(), {0.7f, 3.1f, 0}, {1.6f, 0.2f, 0.2f}, Color::FromBytes(160, 160, 170));
    ModelKit::Part(g, "Shade", Mesh::Cone(), {1.4f, 2.8f, 0}, {1.4f, 0.5f, 1.4f}, Color::FromBytes(240, 200, 40));
    ModelKit::Part(g, "Switch", Mesh::Sphere(), {0, 0.35f, -0.8f}, {0.4f, 0.4f, 0.4f}, Color::FromBytes(220, 40, 40));
}

void Teapot(GameObject* g) {
    ModelKit::Part(g, "Body", Mesh::Sphere(), {0, 1.3f, 0}, {2.4f, 2.0f, 2.4f}, Color::FromBytes(40, 160, 150));
    ModelKit::Part(g, "Lid", Mesh::Sphere(), {0, 2.4f, 0}, {0.5f, 0.5f, 0.5f}, Color::FromBytes(240, 240, 240));
    ModelKit::Part(g, "Spout", Mesh::Cylinder(), {1.4f, 1.6f, 0}, {0.3f, 0.7f, 0.3f}, Color::FromBytes(40, 160, 150),
                   platform::math::Euler(0, 0, -50));
    ModelKit::Part(g, "Handle", Mesh::Cube(), {-1.35f, 1.4f, 0}, {0.3f, 1.1f, 0.3f}, Color::FromBytes(150, 100, 60));
    ModelKit::Part(g, "Label", Mesh::Cube(), {0, 1.3f, -1.15f}, {0.7f, 0.5f, 0.1f}, Color::FromBytes(220, 40, 40));
}

}  // namespace

void POVSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = true, .intervalMul = 2, .intervalAdd = 2}, false);

    // The stage: the figures at the centre, eight viewpoints on a circle around them, looking
    // at a figure's middle (viewpoint k at 45 k degrees; k and 8 - k mirror each other about the
    // 0-4 axis), an arrow on the ground before each viewpoint, and the answer cameras.
    GameObject* stage = GameObject::Create("Stage");
    GameObject* figures = GameObject::Create("Figures", stage);
    static constexpr const char* kFigures[] = {"Chair", "Lamp", "Teapot"};
    void (*const kBuilders[])(GameObject*) = {&Chair, &Lamp, &Teapot};
    std::vector<GameObject*> models, shadows;
    ModelKit::Part(stage, "Ground", Mesh::Cylinder(), {0, -0.05f, 0}, {11, 0.05f, 11}, Color::FromBytes(70, 110, 70));
    for (std::size_t f = 0; f < 3; ++f) {
        GameObject* model = GameObject::Create(std::string(kFigures[f]), figures);
        kBuilders[f](model);
        model->SetActive(false);
        GameObject* shadow = ModelKit::Part(figures, std::string(kFigures[f]) + "Shadow", Mesh::Cylinder(),
                                            {0, 0.02f, 0}, {3.2f, 0.02f, 3.2f}, Color::FromBytes(40, 60, 40));
        shadow->SetActive(false);
        models.push_back(model);
        shadows.push_back(shadow);
    }
    GameObject* points = GameObject::Create("Viewpoints", stage);
    GameObject* arrows = GameObject::Create("Arrows", stage);
    std::array<GameObject*, POVSceneManager::kViewpointCount> viewpoints{}, arrowObjs{};
    for (int k = 0; k < POVSceneManager::kViewpointCount; ++k) {
        const float a = platform::math::Deg2Rad * 45.0f * static_cast<float>(k);
        const platform::Vector3 pos{10.0f * std::sin(a), 4.0f, -10.0f * std::cos(a)};
        GameObject* p = GameObject::Create("Viewpoint" + std::to_string(k), points);
        p->transform().localPosition = pos;
        p->transform().localRotation = platform::math::LookRotation(kFigureMiddle - pos);
        viewpoints[static_cast<std::size_t>(k)] = p;
        // The marker of a viewpoint: an arrow on the ground, pointing from it at the figure.
        GameObject* arrow = ModelKit::Arrow(arrows, "Arrow" + std::to_string(k), 2.2f, Color::FromBytes(255, 120, 0));
        arrow->transform().localPosition = {pos.x * 0.42f, 0.3f, pos.z * 0.42f};
        arrow->transform().localRotation = platform::math::LookRotation({-pos.x, 0, -pos.z});
        arrow->ForEachInTree([](GameObject* g) { g->layer = kMarkerLayer; });
        arrow->SetActive(false);
        arrowObjs[static_cast<std::size_t>(k)] = arrow;
    }
    // The trainee's view of the stage from above, the arrow in sight.
    GameObject* overview = GameObject::Create("Main Camera");
    overview->tag = "MainCamera";
    // (The stage fills the screen above the answer buttons.)
    overview->transform().localPosition = {0, 34, -15};
    overview->transform().localRotation = platform::math::LookRotation(Vector3(0, 0, -4) - Vector3(0, 34, -15));
    auto* overviewCam = overview->AddComponent<platform::Camera>();
    overviewCam->fieldOfView = 32;
    overviewCam->backgroundColor = Color::FromBytes(120, 170, 210);

    // The answer cameras, each drawing into the view of its answer button; they do not see the
    // markers.
    GameObject* cams = GameObject::Create("AnswerCameras", stage);
    std::vector<GameObject*> camObjs;
    std::vector<platform::TexturePtr> views;
    for (int i = 0; i < POVSceneManager::kMaxCameras; ++i) {
        camObjs.push_back(GameObject::Create("AnswerCam" + std::to_string(i), cams));
        auto* cam = camObjs.back()->AddComponent<platform::Camera>();
        cam->fieldOfView = 32;
        cam->cullingMask = ~(1 << kMarkerLayer);
        cam->backgroundColor = Color::FromBytes(120, 170, 210);
        views.push_back(platform::MakeAsset<platform::Texture>("AnswerCam" + std::to_string(i) + "View"));
        views.back()->width = 360;
        views.back()->height = 260;
        cam->targetTexture = views.back();
    }

    // An answer button per camera along the bottom; its view shows the camera's picture.
    GameObject* buttons = SceneKit::Object("AnswerButtons", parts.area);
    SceneKit::Place(buttons, {0, -250}, {1700, 320});
    std::vector<GameObject*> buttonObjs;
    for (int i = 0; i < POVSceneManager::kMaxCameras; ++i) {
        platform::Button* b = SceneKit::MakeButton(buttons, "AnswerButton" + std::to_string(i), "View " + std::to_string(i + 1));
        SceneKit::Place(b->gameObject(), {-630.0f + 420.0f * static_cast<float>(i), 0}, {380, 320});
        GameObject* label = b->gameObject()->FindChild("Text");
        SceneKit::Place(label, {0, -136}, {380, 44});
        label->GetComponent<platform::RectTransform>()->anchorMin = label->GetComponent<platform::RectTransform>()->anchorMax = {0.5f, 0.5f};
        label->GetComponent<platform::Text>()->fontSize = 28;
        GameObject* viewObject = SceneKit::Object("CamView", b->gameObject());
        SceneKit::Place(viewObject, {0, 20}, {360, 260});
        auto* view = viewObject->AddComponent<platform::RawImage>();
        view->texture = views[static_cast<std::size_t>(i)];
        b->gameObject()->SetActive(false);
        buttonObjs.push_back(b->gameObject());
    }
    GameObject* board = SceneKit::Object("Scoreboard", parts.area);
    SceneKit::MakeText(board, "ScoreText");
    SceneKit::MakeText(parts.area, "TimeOverText", "Time over");

    auto* m = TrainSceneAsset::AddManager<POVSceneManager>(parts.train);
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    for (int k = 0; k < POVSceneManager::kViewpointCount; ++k) {
        m->camTransform[static_cast<std::size_t>(k)] = viewpoints[static_cast<std::size_t>(k)];
        m->arrows[static_cast<std::size_t>(k)] = arrowObjs[static_cast<std::size_t>(k)];
    }
    for (auto* c : camObjs) m->questCam.emplace_back(c);
    for (auto* g : models) m->models.emplace_back(g);
    for (auto* g : shadows) m->shadows.emplace_back(g);
    for (int i = 0; i < POVSceneManager::kMaxCameras; ++i) {
        m->questButtons.emplace_back(buttonObjs[static_cast<std::size_t>(i)]);
        SceneKit::BindButton(buttons, "AnswerButton" + std::to_string(i), m, [m, i] { m->PovButtonClicked(i); });
    }
}
