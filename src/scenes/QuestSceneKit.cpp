/*
 * Assembles the objects that the question tasks share and connects them to a scene manager. Build
 * makes the training layout, puts the dropdowns a task asks for into its options popup, and
 * returns the pieces in Parts. MakeAnswerButtons then makes the O/X group, and BindAnswers hands
 * Parts and that group to the manager, so both must exist before it is called. AddD2Parts stands
 * apart from this path: it fills the letter and dash lists of a mark that MakeD2Mark has just
 * created.
 */
#include "scenes/QuestSceneKit.h"

#include "games/cognitive/quest/QuestTaskSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/StandardPopups.h"

using platform::GameObject;

QuestSceneKit::Parts QuestSceneKit::Build(const ConfigLists& lists) {
    Parts parts;
    TrainSceneAsset::Options options;
    options.configButton = true;
    parts.train = TrainSceneAsset::Build(options);
    // The popup is looked up by name in the finished layout, so this must follow
    // TrainSceneAsset::Build. If none is found, no dropdown is made and the rest of the scene is
    // still built.
    if (GameObject* config = BasicObject::getChildObject(parts.train.popupPanel, "ConfigPopup")) {
        SceneKit::MakeDropdown(config, "SetCntDropdown", QuestTaskSettings::SetCntLabels());
        if (lists.interval)
            SceneKit::MakeDropdown(config, "IntervalDropdown",
                                   QuestTaskSettings::IntervalLabels(lists.intervalMul, lists.intervalAdd));
        if (lists.block) SceneKit::MakeDropdown(config, "BlockDropdown", QuestTaskSettings::BlockLabels());
        if (lists.level) SceneKit::MakeDropdown(config, "GameLevelDropdown", QuestTaskSettings::LevelLabels());
    }
    parts.leftSetText = SceneKit::MakeText(parts.train.hud, "LeftSetText");
    parts.area = SceneKit::Object("QuestArea", parts.train.canvas);
    parts.oMark = SceneKit::MakeText(parts.area, "OMark", "O")->gameObject();
    parts.oMark->SetActive(false);
    parts.xMark = SceneKit::MakeText(parts.area, "XMark", "X")->gameObject();
    parts.xMark->SetActive(false);
    return parts;
}

GameObject* QuestSceneKit::MakeAnswerButtons(GameObject* parent, bool withCheck) {
    GameObject* group = SceneKit::Object("CheckButtons", parent, false);
    SceneKit::MakeButton(group, "OButton", "O");
    SceneKit::MakeButton(group, "XButton", "X");
    if (withCheck) SceneKit::MakeButton(group, "CheckButton", "Check");
    return group;
}

void QuestSceneKit::BindAnswers(const Parts& parts, TrainSceneManager* m, GameObject* checkButtons) {
    m->oMark = parts.oMark;
    m->xMark = parts.xMark;
    m->leftSetText = parts.leftSetText;
    m->checkButtons = checkButtons;
    // A null group is allowed for a task without O/X answers: the manager still gets its marks and
    // count text, and its checkButtons becomes null.
    if (!checkButtons) return;
    SceneKit::BindButton(checkButtons, "OButton", m, [m] { m->OButtonClicked(); });
    SceneKit::BindButton(checkButtons, "XButton", m, [m] { m->XButtonClicked(); });
    // Looked up first because BindButton logs a warning for a missing button, and a group made
    // with withCheck false has no CheckButton.
    if (BasicObject::getChildObject(checkButtons, "CheckButton"))
        SceneKit::BindButton(checkButtons, "CheckButton", m, [m] { m->CheckButtonClicked(); });
}

void QuestSceneKit::AddD2Parts(GameObject* go, D2MarkController* mark) {
    static constexpr const char* kLetters[D2MarkController::kLetterCount] = {"d", "p", "b", "q"};
    for (int i = 0; i < D2MarkController::kLetterCount; ++i) {
        GameObject* letter = SceneKit::MakeText(go, "Letter" + std::to_string(i), kLetters[i])->gameObject();
        letter->SetActive(false);
        // Appended in loop order, so index i in Letters is the object "Letter<i>"; the same holds
        // for Dots below.
        mark->Letters.emplace_back(letter);
    }
    // Dash places: 0 above left, 1 above right, 2 below left, 3 below right.
    static constexpr float kPlaceX[4] = {-8, 8, -8, 8};
    static constexpr float kPlaceY[4] = {24, 24, -24, -24};
    for (int i = 0; i < D2MarkController::kDotCount; ++i) {
        // The first four dashes are single and the next four doubled, over the same places. Dot 6,
        // for example, gets place 6 % 4 = 2, so it is a doubled dash at (-8, -24), the spot that
        // dot 2 uses for a single one.
        const int place = i % 4;
        GameObject* dot = SceneKit::MakeText(go, "Dot" + std::to_string(i), i < 4 ? "'" : "''")->gameObject();
        dot->transform().localPosition = {kPlaceX[place], kPlaceY[place], 0};
        dot->SetActive(false);
        mark->Dots.emplace_back(dot);
    }
}
