/*
 * Builds what the question task scenes have in common and connects it to a task's manager. A scene
 * calls Build first, which returns the made objects in Parts, then may add an answer group with
 * MakeAnswerButtons, and passes both to BindAnswers once its manager exists. AddD2Parts serves the
 * header's MakeD2Mark and fills a mark with hidden letters and dashes. Marks, answer group,
 * letters and dashes start hidden.
 */
#include "scenes/QuestSceneKit.h"

#include <string>
#include <utility>

#include "games/cognitive/quest/QuestTaskSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/StandardPopups.h"

using platform::GameObject;

QuestSceneKit::Parts QuestSceneKit::Build(const ConfigLists& lists, bool hudBackdrop) {
    Parts parts;
    TrainSceneAsset::Options options;
    options.configButton = true;
    options.hudBackdrop = hudBackdrop;
    parts.train = TrainSceneAsset::Build(options);
    // Without a "ConfigPopup" the dropdowns are skipped and the rest of the layout is still built.
    if (GameObject* config = BasicObject::getChildObject(parts.train.popupPanel, "ConfigPopup")) {
        SceneKit::MakeDropdown(config, "SetCntDropdown", QuestTaskSettings::SetCntLabels());
        if (lists.interval)
            SceneKit::MakeDropdown(config, "IntervalDropdown",
                                   QuestTaskSettings::IntervalLabels(lists.intervalMul, lists.intervalAdd));
        if (lists.block) SceneKit::MakeDropdown(config, "BlockDropdown", QuestTaskSettings::BlockLabels());
        if (lists.level) SceneKit::MakeDropdown(config, "GameLevelDropdown", QuestTaskSettings::LevelLabels());
    }
    parts.leftSetText = SceneKit::MakeText(parts.train.hud, "LeftSetText");
    SceneKit::Place(parts.leftSetText->gameObject(), {420, 420}, {300, 50});
    parts.area = SceneKit::Object("QuestArea", parts.train.canvas);
    const std::pair<const char*, platform::Color> marks[2] = {{"O", platform::Color::FromBytes(30, 200, 60)},
                                                              {"X", platform::Color::FromBytes(230, 40, 40)}};
    // Both marks take the same place in the middle. The letter also makes the object's name, so
    // "O" gives "OMark", and picks the field of Parts it is stored in.
    for (const auto& [letter, colour] : marks) {
        platform::Text* mark = SceneKit::MakeText(parts.area, std::string(letter) + "Mark", letter);
        SceneKit::Place(mark->gameObject(), {0, 80}, {320, 320});
        mark->fontSize = 260;
        mark->color = colour;
        mark->gameObject()->SetActive(false);
        (letter[0] == 'O' ? parts.oMark : parts.xMark) = mark->gameObject();
    }
    return parts;
}

GameObject* QuestSceneKit::MakeAnswerButtons(GameObject* parent, bool withCheck) {
    GameObject* group = SceneKit::Object("CheckButtons", parent, false);
    SceneKit::Place(group, {0, -380}, {1200, 100});
    // Keeps the group centred for two or three buttons. With the check button the centres are
    // -340, 0 and 340; without it they are -190 and 190. At a width of 300 this leaves gaps of 40
    // and 80.
    const float step = withCheck ? 340.0f : 380.0f, first = withCheck ? -step : -step / 2;
    SceneKit::Place(SceneKit::MakeButton(group, "OButton", "O")->gameObject(), {first, 0}, SceneKit::kControlSize);
    SceneKit::Place(SceneKit::MakeButton(group, "XButton", "X")->gameObject(), {first + step, 0}, SceneKit::kControlSize);
    if (withCheck)
        SceneKit::Place(SceneKit::MakeButton(group, "CheckButton", "Check")->gameObject(), {first + 2 * step, 0},
                        SceneKit::kControlSize);
    return group;
}

// The manager receives its marks and count text even when `checkButtons` is null; a task without
// an answer group then just gets no button bindings.
void QuestSceneKit::BindAnswers(const Parts& parts, TrainSceneManager* m, GameObject* checkButtons) {
    m->oMark = parts.oMark;
    m->xMark = parts.xMark;
    m->leftSetText = parts.leftSetText;
    m->checkButtons = checkButtons;
    if (!checkButtons) return;
    SceneKit::BindButton(checkButtons, "OButton", m, [m] { m->OButtonClicked(); });
    SceneKit::BindButton(checkButtons, "XButton", m, [m] { m->XButtonClicked(); });
    // The check button is optional, so it is looked up first: BindButton would log a warning for a
    // group made without it.
    if (BasicObject::getChildObject(checkButtons, "CheckButton"))
        SceneKit::BindButton(checkButtons, "CheckButton", m, [m] { m->CheckButtonClicked(); });
}

// Objects are appended in index order, so Letters[i] is "Letter" + i and Dots[i] is "Dot" + i.
void QuestSceneKit::AddD2Parts(GameObject* go, D2MarkController* mark) {
    static constexpr const char* kLetters[D2MarkController::kLetterCount] = {"d", "p", "b", "q"};
    for (int i = 0; i < D2MarkController::kLetterCount; ++i) {
        GameObject* letter = SceneKit::MakeText(go, "Letter" + std::to_string(i), kLetters[i])->gameObject();
        letter->SetActive(false);
        mark->Letters.emplace_back(letter);
    }
    // Dash places: 0 above left, 1 above right, 2 below left, 3 below right.
    static constexpr float kPlaceX[4] = {-8, 8, -8, 8};
    static constexpr float kPlaceY[4] = {24, 24, -24, -24};
    for (int i = 0; i < D2MarkController::kDotCount; ++i) {
        // Dashes i and i + 4 share a place: dash 2 is the single one below left, and dash 6 (6 % 4
        // = 2) is the doubled one at the same spot.
        const int place = i % 4;
        GameObject* dot = SceneKit::MakeText(go, "Dot" + std::to_string(i), i < 4 ? "'" : "''")->gameObject();
        dot->transform().localPosition = {kPlaceX[place], kPlaceY[place], 0};
        dot->SetActive(false);
        mark->Dots.emplace_back(dot);
    }
}
