/*
 * Builds the Stroop scene on the question-task layout: one box with a text and a colour list, and
 * a row of answer buttons. The box comes first because the buttons take their captions and tints
 * from it. The manager follows, and the buttons are bound last since their handlers call it.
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
    auto* questBox = box->AddComponent<StroopBoxController>();
    questBox->letterText = SceneKit::MakeText(box, "LetterText");
    // The button loop reads this list up to kColorCount - 1, so it needs at least that many
    // entries. Caption and tint share one index: button 2 gets GetColorStr(2) and the blue in
    // colors[2].
    questBox->colors = {platform::Color::FromBytes(230, 40, 40), platform::Color::FromBytes(245, 210, 30),
                        platform::Color::FromBytes(40, 90, 230), platform::Color::FromBytes(40, 170, 70)};

    // One button per colour, numbered by colour.
    GameObject* buttons = SceneKit::Object("ColorButtons", parts.area);
    for (int i = 0; i < StroopBoxController::kColorCount; ++i) {
        platform::Button* b = SceneKit::MakeButton(buttons, "ColorButton" + std::to_string(i), questBox->GetColorStr(i));
        b->GetComponent<platform::Image>()->color = questBox->colors[static_cast<std::size_t>(i)];
    }

    auto* m = TrainSceneAsset::AddManager<StroopSceneManager>(parts.train);
    QuestSceneKit::BindAnswers(parts, m, nullptr);
    for (int i = 0; i < StroopBoxController::kColorCount; ++i)
        SceneKit::BindButton(buttons, "ColorButton" + std::to_string(i), m, [m, i] { m->ButtonClicked(i); });
}
