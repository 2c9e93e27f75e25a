/*
 * Builds a small 3D stage and a set of picture buttons for a question about where a figure is seen
 * from. Figures, viewpoints, arrows and answer cameras are created first, collected in vectors and
 * arrays, and then copied in the same order into POVSceneManager. The shared index is what ties
 * them together: arrow k belongs to viewpoint k, and answer button i to camera i. A click reports
 * just that index to PovButtonClicked.
 */
#include "scenes/POVSceneAsset.h"

#include <cmath>
#include <string>

#include "games/cognitive/quest/POVSceneManager.h"
#include "platform/media/Assets.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

void POVSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = true, .intervalMul = 2, .intervalAdd = 2});

    // The stage: the figures at the centre, eight viewpoints on a circle around them, looking
    // at the centre (viewpoint k at 45 k degrees; k and 8 - k mirror each other about the 0-4
    // axis), an arrow at each viewpoint, and the answer cameras.
    GameObject* stage = GameObject::Create("Stage");
    GameObject* figures = GameObject::Create("Figures", stage);
    static constexpr const char* kFigures[] = {"Chair", "Lamp", "Teapot"};
    // Filled in step, so models[i] and shadows[i] belong to the same figure: index 1 is "Lamp" and
    // "LampShadow". Both start hidden, so no figure shows until one is activated.
    std::vector<GameObject*> models, shadows;
    for (const char* f : kFigures) {
        GameObject* model = GameObject::Create(std::string(f), figures);
        model->AddComponent<platform::MeshRenderer>();
        model->SetActive(false);
        GameObject* shadow = GameObject::Create(std::string(f) + "Shadow", figures);
        shadow->SetActive(false);
        models.push_back(model);
        shadows.push_back(shadow);
    }
    GameObject* points = GameObject::Create("Viewpoints", stage);
    GameObject* arrows = GameObject::Create("Arrows", stage);
    std::array<GameObject*, POVSceneManager::kViewpointCount> viewpoints{}, arrowObjs{};
    for (int k = 0; k < POVSceneManager::kViewpointCount; ++k) {
        const float a = platform::math::Deg2Rad * 45.0f * static_cast<float>(k);
        // The radius is 10 and the height 4. k = 0 gives (0, 4, -10), k = 2 gives (10, 4, 0) and k
        // = 4 gives (0, 4, 10). Viewpoints 1 and 7 share z = -7.07 and differ in the sign of x,
        // 7.07 and -7.07, which makes them mirror images.
        const platform::Vector3 pos{10.0f * std::sin(a), 4.0f, -10.0f * std::cos(a)};
        GameObject* p = GameObject::Create("Viewpoint" + std::to_string(k), points);
        p->transform().localPosition = pos;
        // Seen from pos, the centre lies in direction -pos, so for k = 0 the view runs along (0,
        // -4, 10), about 22 degrees downwards. This holds as long as the figures stay at the
        // origin of the stage. The height and radius keep the vector from being zero, which would
        // have no direction.
        p->transform().localRotation = platform::math::LookRotation(-pos);
        viewpoints[static_cast<std::size_t>(k)] = p;
        GameObject* arrow = GameObject::Create("Arrow" + std::to_string(k), arrows);
        // Six tenths of the way from the centre to the viewpoint: for k = 0 that is (0, 2.4, -6).
        // The arrow thus lies on the line of sight, and its height shrinks with the distance.
        arrow->transform().localPosition = pos * 0.6f;
        arrow->SetActive(false);
        arrowObjs[static_cast<std::size_t>(k)] = arrow;
    }
    // The answer cameras get no position here, unlike the viewpoints, since which view each one
    // has to show depends on the question.
    GameObject* cams = GameObject::Create("AnswerCameras", stage);
    std::vector<GameObject*> camObjs;
    for (int i = 0; i < POVSceneManager::kMaxCameras; ++i)
        camObjs.push_back(GameObject::Create("AnswerCam" + std::to_string(i), cams));

    // An answer button per camera; its view shows the camera's picture.
    GameObject* buttons = SceneKit::Object("AnswerButtons", parts.area);
    std::vector<GameObject*> buttonObjs;
    for (int i = 0; i < POVSceneManager::kMaxCameras; ++i) {
        platform::Button* b = SceneKit::MakeButton(buttons, "AnswerButton" + std::to_string(i), "");
        auto* view = SceneKit::Object("CamView", b->gameObject())->AddComponent<platform::RawImage>();
        view->texture = platform::MakeAsset<platform::Texture>("AnswerCam" + std::to_string(i) + "View");
        // Hidden at first, so a question can show fewer than kMaxCameras answers by activating
        // just the buttons it uses.
        b->gameObject()->SetActive(false);
        buttonObjs.push_back(b->gameObject());
    }
    GameObject* board = SceneKit::Object("Scoreboard", parts.area);
    SceneKit::MakeText(board, "ScoreText");
    SceneKit::MakeText(parts.area, "TimeOverText", "Time over");

    auto* m = TrainSceneAsset::AddManager<POVSceneManager>(parts.train);
    // No shared answer buttons are passed, because this scene makes its own and binds them in the
    // last loop.
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    for (int k = 0; k < POVSceneManager::kViewpointCount; ++k) {
        m->camTransform[static_cast<std::size_t>(k)] = viewpoints[static_cast<std::size_t>(k)];
        m->arrows[static_cast<std::size_t>(k)] = arrowObjs[static_cast<std::size_t>(k)];
    }
    // The three lists are appended in creation order; reordering one of them would pair a figure
    // with another's shadow or a button with the wrong camera.
    for (auto* c : camObjs) m->questCam.emplace_back(c);
    for (auto* g : models) m->models.emplace_back(g);
    for (auto* g : shadows) m->shadows.emplace_back(g);
    for (int i = 0; i < POVSceneManager::kMaxCameras; ++i) {
        m->questButtons.emplace_back(buttonObjs[static_cast<std::size_t>(i)]);
        // i is captured by value, so each handler keeps its own number: "AnswerButton2" calls
        // PovButtonClicked(2), which stands for questCam[2].
        SceneKit::BindButton(buttons, "AnswerButton" + std::to_string(i), m, [m, i] { m->PovButtonClicked(i); });
    }
}
