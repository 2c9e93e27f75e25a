/*
 * Builds the d2 task: two marks side by side, an arrow that tells which one is meant, and the
 * answer buttons, all handed to the manager at the end.
 */
#include "scenes/D2SceneAsset.h"

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/D2SceneManager.h"
#include "platform/media/Resources.h"
#include "platform/ui/Image.h"
#include "scenes/QuestSceneKit.h"

using platform::GameObject;

void D2SceneAsset::Build() {
    auto parts = QuestSceneKit::Build({.interval = true, .intervalMul = 1, .intervalAdd = 1});
    GameObject* marks = SceneKit::Object("Marks", parts.area);
    SceneKit::Place(marks, {0, 100}, {800, 300});
    // The scale also applies to the children's offsets, so the marks at -120 and 120 end up 360 to
    // either side of the centre.
    marks->transform().localScale = {3, 3, 1};  // letters and dashes large enough to tell apart
    auto* left = QuestSceneKit::MakeD2Mark<D2MarkController>(marks, "Mark0");
    left->transform().localPosition = {-120, 0, 0};
    auto* right = QuestSceneKit::MakeD2Mark<D2MarkController>(marks, "Mark1");
    right->transform().localPosition = {120, 0, 0};
    // The arrow as placed points at mark 1; mirrored in x it points at mark 0.
    platform::Image* arrowImage = SceneKit::MakeImage(parts.area, "Arrow");
    arrowImage->sprite = platform::Resources::LoadSprite("D2/ArrowRight");
    // When the resource yields no sprite, one is made by name, so the arrow image still has a
    // sprite.
    if (!arrowImage->sprite) arrowImage->sprite = platform::MakeAsset<platform::Sprite>("ArrowRight");
    GameObject* arrow = arrowImage->gameObject();
    arrow->transform().localPosition = {0, -80, 0};
    SceneKit::Place(arrow, {0, 0}, {160, 80});
    GameObject* answers = QuestSceneKit::MakeAnswerButtons(parts.area, true);

    auto* m = TrainSceneAsset::AddManager<D2SceneManager>(parts.train);
    QuestSceneKit::BindAnswers(parts, m, answers);
    // The order counts: index 0 must be the left mark, the one the mirrored arrow points at.
    m->markControllers = {left, right};
    m->arrow = arrow;
}
