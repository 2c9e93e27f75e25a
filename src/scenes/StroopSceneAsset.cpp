/*
 * Builds the Stroop scene on the layout of the question tasks: a box with one large word, a row of
 * colour buttons under it, and the manager that takes the clicks. The box component owns the
 * colour list, and the buttons take their captions and tints from it, so it is filled before they
 * are made.
 */
#include "scenes/StroopSceneAsset.h"

#include <string>

#include "games/cognitive/quest/StroopBoxController.h"
#include "games/cognitive/quest/StroopSceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

void StroopSceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = true, .intervalMul = 1, .intervalAdd = 1});
    GameObject* box = SceneKit::Object("QuestBox", parts.area);
    SceneKit::Place(box, {0, 120}, {900, 240});
    auto* questBox = box->AddComponent<StroopBoxController>();
    questBox->letterText = SceneKit::MakeText(box, "LetterText");
    SceneKit::Place(questBox->letterText->gameObject(), {0, 0}, {900, 240});
    questBox->letterText->fontSize = 150;
    // The position in this list is the colour number used for the button names, the captions and
    // the clicks. The loop below reads entries 0 to kColorCount - 1.
    questBox->colors = {platform::Color::FromBytes(230, 40, 40), platform::Color::FromBytes(245, 210, 30),
                        platform::Color::FromBytes(40, 90, 230), platform::Color::FromBytes(40, 170, 70)};

    // One button per colour, numbered by colour, in a row under the word.
    GameObject* buttons = SceneKit::Object("ColorButtons", parts.area);
    SceneKit::Place(buttons, {0, -250}, {1600, 100});
    for (int i = 0; i < StroopBoxController::kColorCount; ++i) {
        platform::Button* b = SceneKit::MakeButton(buttons, "ColorButton" + std::to_string(i), questBox->GetColorStr(i));
        b->GetComponent<platform::Image>()->color = questBox->colors[static_cast<std::size_t>(i)];
        // Four buttons get the centres -570, -190, 190 and 570, which is symmetric about the
        // middle; at 340 wide they leave gaps of 40.
        SceneKit::Place(b->gameObject(), {-570.0f + 380.0f * static_cast<float>(i), 0}, {340, 96});
    }

    auto* m = TrainSceneAsset::AddManager<StroopSceneManager>(parts.train);
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    // The number is captured by value, so each handler keeps its own after the loop has moved on.
    for (int i = 0; i < StroopBoxController::kColorCount; ++i)
        SceneKit::BindButton(buttons, "ColorButton" + std::to_string(i), m, [m, i] { m->ButtonClicked(i); });
}
