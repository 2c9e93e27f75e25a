/*
 * Builds the chest memory scene inside the shared quest layout. Three hidden ball templates are
 * made first, because each chest keeps pointers to them; then come three hidden sets of chests,
 * the row of number buttons and the ready popup. The manager is added last and receives the
 * chests, their containers and the popup, and a number button passes its own number to it. A
 * colour is known throughout by its index, and a chest set by its own index, so the parallel
 * arrays must keep the same order.
 */
#include "scenes/MemoBoxSceneAsset.h"

#include <string>

#include "games/cognitive/quest/ChestController.h"
#include "games/cognitive/quest/MemoBoxController.h"
#include "games/cognitive/quest/MemoBoxReadyController.h"
#include "games/cognitive/quest/MemoBoxSceneManager.h"
#include "games/cognitive/quest/ProjectileController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

namespace {

// The index is the colour number: 0 red, 1 yellow, 2 blue. It also selects the entry in kColors,
// in the chest's ballTemplate and in the bubble's ballImages, so a new order has to be applied to
// both lists here. The names become part of object names such as "RedBall" and "RedBallImage".
constexpr const char* kColorNames[3] = {"Red", "Yellow", "Blue"};
// The balls' colours by colour number, in the flying balls and in the bubble alike.
constexpr platform::Color kColors[3] = {platform::Color::FromBytes(255, 0, 0), platform::Color::FromBytes(255, 235, 4),
                                        platform::Color::FromBytes(0, 0, 255)};

// A chest at `x`: balls fly in from above on either side and out to the floor on either side.
ChestController* MakeChest(GameObject* parent, const std::string& name, float x,
                           const std::array<GameObject*, 3>& templates) {
    GameObject* go = SceneKit::Object(name, parent);
    go->transform().localPosition = {x, 0, 0};
    auto* chest = go->AddComponent<ChestController>();
    platform::Image* box = SceneKit::MakeImage(go, "ChestImage");
    box->color = platform::Color::FromBytes(150, 100, 60);
    SceneKit::Place(box->gameObject(), {0, 0}, {220, 150});
    // Side 0 is the left (x = -150) and side 1 the right (x = 150), for both the start point above
    // the chest and the landing point below it. The image is 150 high, so its lower edge is at -75
    // and the landing point at -120 is clear of it.
    for (int side = 0; side < 2; ++side) {
        const float dx = side == 0 ? -150.0f : 150.0f;
        GameObject* shoot = SceneKit::Object("ShootPos" + std::to_string(side), go);
        shoot->transform().localPosition = {dx, 200, 0};
        chest->shootPos[static_cast<std::size_t>(side)] = shoot;
        GameObject* land = SceneKit::Object("ThrowPos" + std::to_string(side), go);
        land->transform().localPosition = {dx, -120, 0};
        chest->throwPos[static_cast<std::size_t>(side)] = land;
    }
    // Left without an offset, so it stands at the chest's own origin, while the rim point below is
    // 60 higher, just inside the image's top edge at 75.
    GameObject* in = SceneKit::Object("InChestPosition", go);
    chest->inChestPosition = in;
    GameObject* rim = SceneKit::Object("OutChestPosition", go);
    rim->transform().localPosition = {0, 60, 0};
    chest->outChestPosition = rim;
    chest->inBallsContainer = SceneKit::Object("InBalls", go);
    // The bubble starts hidden and so does each image in it, so a ball shows only when both are
    // switched on. The three images share one spot, and showing two at once would stack them.
    GameObject* bubble = SceneKit::Object("MemoBox", go, false);
    bubble->transform().localPosition = {0, 160, 0};
    auto* memo = bubble->AddComponent<MemoBoxController>();
    for (int c = 0; c < 3; ++c) {
        platform::Image* image = SceneKit::MakeImage(bubble, std::string(kColorNames[c]) + "BallImage");
        image->color = kColors[c];
        SceneKit::Place(image->gameObject(), {0, 0}, {70, 70});
        GameObject* img = image->gameObject();
        img->SetActive(false);
        memo->ballImages[static_cast<std::size_t>(c)] = img;
    }
    chest->memoBox = memo;
    // The chests share these templates and do not own them: all 3 + 4 + 4 = 11 chests point to the
    // same three objects.
    for (int c = 0; c < 3; ++c) chest->ballTemplate[static_cast<std::size_t>(c)] = templates[static_cast<std::size_t>(c)];
    chest->leftOrRight = 0;
    return chest;
}

}  // namespace

void MemoBoxSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = true, .intervalMul = 2, .intervalAdd = 2, .level = true});

    // Ball templates by colour (hidden; copies fly).
    GameObject* templatesRoot = SceneKit::Object("BallTemplates", parts.area, false);
    std::array<GameObject*, 3> templates{};
    for (int c = 0; c < 3; ++c) {
        platform::Image* image = SceneKit::MakeImage(templatesRoot, std::string(kColorNames[c]) + "Ball");
        image->color = kColors[c];
        SceneKit::Place(image->gameObject(), {0, 0}, {56, 56});
        GameObject* ball = image->gameObject();
        // The controller sits on the template, so that a copy already has it when it is made.
        ball->AddComponent<ProjectileController>();
        templates[static_cast<std::size_t>(c)] = ball;
    }
    SceneKit::Object("BallsContainer", parts.area);

    // Three chest sets: 3 chests for levels 1 to 3, 4 for 4 to 6, 4 for 7 to 10.
    static constexpr int kChests[3] = {3, 4, 4};
    std::array<GameObject*, 3> containers{};
    std::array<std::vector<ChestController*>, 3> sets;
    for (int s = 0; s < 3; ++s) {
        GameObject* container = SceneKit::Object("Chests" + std::to_string(s), parts.area, false);
        for (int i = 0; i < kChests[s]; ++i) {
            // Centres the row on x = 0 with a step of 400: three chests stand at -400, 0 and 400,
            // four at -600, -200, 200 and 600. Dividing by 2.0f matters, since an integer division
            // would turn 1.5 into 1 and push the row of four off centre.
            const float x = (static_cast<float>(i) - (kChests[s] - 1) / 2.0f) * 400.0f;
            // Chest names start again from "Chest0" in each set, so a name is unique only within
            // its container.
            sets[static_cast<std::size_t>(s)].push_back(MakeChest(container, "Chest" + std::to_string(i), x, templates));
        }
        containers[static_cast<std::size_t>(s)] = container;
    }

    // The answers in a row along the bottom.
    GameObject* counts = SceneKit::Object("CountButtons", parts.area, false);
    SceneKit::Place(counts, {0, -400}, {1800, 90});
    // The group lines the buttons up, so the zero position given to each one below is only a
    // placeholder and just the size counts.
    counts->AddComponent<platform::LayoutGroup>()->axis = platform::LayoutGroup::Axis::Horizontal;
    counts->GetComponent<platform::LayoutGroup>()->spacing = 20;
    // The limit is included, so there is one button more than REMAIN_MAX_NUM, the first being for
    // an answer of 0. The binding loop at the end must run over the same range.
    for (int n = 0; n <= ChestController::REMAIN_MAX_NUM; ++n)
        SceneKit::Place(SceneKit::MakeButton(counts, "CountButton" + std::to_string(n), std::to_string(n))->gameObject(),
                        {0, 0}, {120, 80});
    SceneKit::MakeText(parts.area, "TimeOverText", "Time over");

    GameObject* ready = SceneKit::MakePopup(parts.train.popupPanel, "ReadyPopup", "Ready");
    auto* readyCtrl = ready->AddComponent<MemoBoxReadyController>();
    for (int i = 0; i < 3; ++i) {
        // Names count from 1 but the array from 0: "Balls1" is balls[0].
        GameObject* img = SceneKit::MakeImage(ready, "Balls" + std::to_string(i + 1))->gameObject();
        img->SetActive(false);
        readyCtrl->balls[static_cast<std::size_t>(i)] = img;
    }

    auto* m = TrainSceneAsset::AddManager<MemoBoxSceneManager>(parts.train);
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    // Set s must go with container s: chests1, for example, are the children of
    // chestsContainers[1], and showing a container of another set would leave the chests in play
    // hidden.
    for (auto* c : sets[0]) m->chests0.emplace_back(c);
    for (auto* c : sets[1]) m->chests1.emplace_back(c);
    for (auto* c : sets[2]) m->chests2.emplace_back(c);
    for (std::size_t s = 0; s < 3; ++s) m->chestsContainers[s] = containers[s];
    m->CountButtons = counts;
    m->readyPopup = readyCtrl;
    // The number is captured by value, so each button keeps its own; a reference would point to
    // the loop variable, which is gone by the time a button is pressed.
    for (int n = 0; n <= ChestController::REMAIN_MAX_NUM; ++n)
        SceneKit::BindButton(counts, "CountButton" + std::to_string(n), m, [m, n] { m->MemoBoxButtonClicked(n); });
}
