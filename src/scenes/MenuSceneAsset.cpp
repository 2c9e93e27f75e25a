/*
 * Builds the menu screen and connects its buttons to MenuSceneManager. Two tables drive the
 * training grid: one holds training numbers, the other build indices, and each goes to its own
 * manager method, so an entry in the wrong table would open by the wrong kind of number. The
 * buttons are collected in table order while they are made and bound by the same position at the
 * end, once the manager exists. The player card comes last because it needs the HUD, the popup
 * panel and the manager.
 */
#include "scenes/MenuSceneAsset.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/PlayerCardAsset.h"
#include "scenes/SceneKit.h"
#include "scenes/StandardPopups.h"
#include "server/ServerSettings.h"
#include "session/MenuSceneManager.h"

using platform::GameObject;

namespace {

// Trainings opened by training number (LoadTrainScene).
const std::vector<std::pair<int, const char*>> kByNumber = {
    {0, "Breath"},      {1, "Swelling ball"}, {2, "Spoon"},     {3, "Fireworks"},  {4, "Meditation 1"},
    {5, "Meditation 2"}, {6, "Growth"},       {7, "Hormone balance"}, {8, "Archery"}, {9, "Cannon"},
    {10, "Dart"},       {11, "Whack-a-mole"}, {12, "Planet"},   {13, "Memory mole"}, {14, "Maze"},
    {15, "Prayer"}};

// Trainings opened by build index (Select_Contents_btn).
const std::vector<std::pair<int, const char*>> kByScene = {
    {21, "Jet dog-fight"}, {22, "Fire"},          {23, "Making"},          {24, "Ghost"},
    {25, "Topography"},    {30, "Stroop"},        {31, "Point of view"},   {32, "d2 test"},
    {33, "d2 grid"},       {34, "Mental rotation"}, {35, "Chest memory"},  {60, "Tangram"}};

}  // namespace

void MenuSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    GameObject* hud = SceneKit::MakeHud(canvas);
    platform::Text* heading = SceneKit::MakeText(hud, "HeadingText");
    SceneKit::Place(heading->gameObject(), {0, 480}, {900, 60});
    SceneKit::Place(SceneKit::MakeText(hud, "Text_Protocol")->gameObject(), {-600, 480}, {600, 56});
    SceneKit::Place(SceneKit::MakeText(hud, "VersionText")->gameObject(), {-840, -515}, {240, 40});

    // The trainings in a grid of seven columns, the actions in a row under them.
    auto cell = [](std::size_t i, float top) {
        // The steps are the cell size plus a gap of 12 (250 + 12, 72 + 12), and -786 is three
        // steps left of the middle, which centres the seven columns. Cell 16 with top 180 is
        // column 2, row 2: x = -262, y = 12.
        return platform::Vector2(-786.0f + 262.0f * static_cast<float>(i % 7), top - 84.0f * static_cast<float>(i / 7));
    };
    const platform::Vector2 cellSize{250, 72};
    GameObject* trainings = SceneKit::Object("Trainings", hud);
    std::vector<platform::Button*> numberButtons, sceneButtons;
    std::vector<platform::Text*> iconTexts;
    for (auto& [no, label] : kByNumber) {
        platform::Button* b = SceneKit::MakeButton(trainings, "Train_" + std::to_string(no), label);
        // The size is read before the push, so it is this button's own index.
        SceneKit::Place(b->gameObject(), cell(numberButtons.size(), 180), cellSize);
        numberButtons.push_back(b);
        iconTexts.push_back(b->gameObject()->FindChild("Text")->GetComponent<platform::Text>());
    }
    for (auto& [index, label] : kByScene) {
        sceneButtons.push_back(SceneKit::MakeButton(trainings, "Scene_" + std::to_string(index), label));
        sceneButtons.back()->gameObject()->FindChild("Text")->GetComponent<platform::Text>()->fontSize = 28;
        // Here the button is already in its list, hence the - 1. The first one gets 16 + 1 - 1 =
        // 16 and continues the grid right after the numbered trainings; the last gets 27, the end
        // of the fourth row.
        SceneKit::Place(sceneButtons.back()->gameObject(), cell(numberButtons.size() + sceneButtons.size() - 1, 180),
                        cellSize);
    }

    GameObject* actions = SceneKit::Object("Actions", hud);
    SceneKit::Place(actions, {0, -220}, {1920, 80});
    platform::Button* serverSet = SceneKit::MakeButton(actions, "ServerSetButton", "Server set");
    platform::Button* protocol = SceneKit::MakeButton(actions, "ProtocolButton", "Protocol");
    platform::Button* mentalReport = SceneKit::MakeButton(actions, "MentalReportButton", "Mental-state report");
    platform::Button* rocReport = SceneKit::MakeButton(actions, "RocButton", "Band-change report");
    platform::Button* trainReport = SceneKit::MakeButton(actions, "TrainReportButton", "Training report");
    platform::Button* management = SceneKit::MakeButton(actions, "ManagementButton", "Management");
    GameObject* switchObject = SceneKit::Object("SMR_LowBeta_Toggle", actions);
    auto* smr = switchObject->AddComponent<platform::Toggle>();
    SceneKit::Place(SceneKit::MakeText(switchObject, "Label", "SMR / low beta")->gameObject(), {28, 0}, {190, 60});
    // The order of creation is the order from left to right. The six buttons and the switch fill
    // exactly one row of seven; an eighth child would wrap to y = -84 inside Actions, which is
    // -304 on the HUD and runs into the icon rows.
    for (int i = 0; i < actions->childCount(); ++i) {
        GameObject* action = actions->GetChild(i);
        SceneKit::Place(action, cell(static_cast<std::size_t>(i), 0), cellSize);
        // The switch has its text in a child named "Label", the buttons in one named "Text".
        if (GameObject* label = action->FindChild(action->GetComponent<platform::Toggle>() ? "Label" : "Text"))
            label->GetComponent<platform::Text>()->fontSize = 28;
    }

    // The server set's icon row: child 0 and 2 mark an SMR/low-beta entry, child 1 the icon.
    GameObject* qrvIcons = SceneKit::Object("ServerSetIcon_QRVContainer", hud);
    SceneKit::Place(qrvIcons, {0, -340}, {1600, 100});
    qrvIcons->AddComponent<platform::LayoutGroup>()->axis = platform::LayoutGroup::Axis::Horizontal;
    GameObject* xvIcons = SceneKit::Object("ServerSetIcon_XVContainer", hud);
    // Both icon rows take the same place, so icons shown in both at once would overlap.
    SceneKit::Place(xvIcons, {0, -340}, {1600, 100});
    xvIcons->AddComponent<platform::LayoutGroup>()->axis = platform::LayoutGroup::Axis::Horizontal;
    for (GameObject* row : {qrvIcons, xvIcons}) row->GetComponent<platform::LayoutGroup>()->spacing = 16;
    GameObject* iconTemplate = SceneKit::Object("TrainIcon", hud, false);
    SceneKit::Place(iconTemplate, {0, 0}, {96, 96});
    // The order of creation fixes the child indices: top mark 0, icon 1, bottom mark 2. A new
    // child has to go after these three.
    platform::Image* top = SceneKit::MakeImage(iconTemplate, "SmrMarkTop");
    SceneKit::Place(top->gameObject(), {0, 54}, {96, 10});
    GameObject* icon = SceneKit::Object("Icon", iconTemplate);
    SceneKit::Place(icon, {0, 0}, {96, 96});
    icon->AddComponent<platform::RawImage>();
    platform::Image* bottom = SceneKit::MakeImage(iconTemplate, "SmrMarkBottom");
    SceneKit::Place(bottom->gameObject(), {0, -54}, {96, 10});
    for (platform::Image* mark : {top, bottom}) {
        mark->color = platform::Color::FromBytes(255, 200, 40);
        // The marks start hidden in the template, so an entry without SMR/low beta needs no extra
        // step.
        mark->gameObject()->SetActive(false);
    }

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    StandardPopups::LoadingPopup(panel);
    GameObject* protocolPopup = SceneKit::MakePopup(panel, "TrainingProtocolPopup");
    // Child 0 holds the message.
    SceneKit::MakeText(protocolPopup, "MessageText");
    // The text was just added as the last child. Moving it to the front makes it child 0 whatever
    // MakePopup put there before; this has to happen before the buttons are added, while it is
    // still the last.
    protocolPopup->GetChild(protocolPopup->childCount() - 1)->transform().SetAsFirstSibling();
    platform::Button* yes = SceneKit::MakeButton(protocolPopup, "YesButton");
    platform::Button* no = SceneKit::MakeButton(protocolPopup, "NoButton");

    auto* m = SceneKit::MakeManager<MenuSceneManager>();
    m->trainIconTemplate = iconTemplate;
    m->ServerSetIcon_QRVContainer = qrvIcons;
    m->ServerSetIcon_XVContainer = xvIcons;
    m->_SMR_LowBeta_tog = smr;
    m->canvasScaler = canvas->GetComponent<platform::CanvasScaler>();
    m->trainingProtocolPopup = protocolPopup;
    // kByNumber runs from 0 to 15 without gaps, so entry n is the text of training n. The
    // trainings opened by build index are not in this list.
    for (auto* t : iconTexts) m->menuIconText.push_back(t);
    m->trainingProtocolYesButton = yes;
    m->trainingProtocolNoButton = no;
    m->managementButton = management;
    m->headingText = heading;
    // The server is asked once, during Build; a later change of it does not alter this string.
    m->managementUrl = ServerSettings::MemberServer() + "/member/login.php?it_mode=login_select";

    for (std::size_t i = 0; i < kByNumber.size(); ++i) {
        // A copy for the lambda, which runs long after the loop has ended. It is a training
        // number, not a build index: memory mole is number 13 here, while its scene has build
        // index 10.
        int no = kByNumber[i].first;
        SceneKit::BindButton(trainings, numberButtons[i]->gameObject()->name, m, [m, no] { m->LoadTrainScene(no); });
    }
    for (std::size_t i = 0; i < kByScene.size(); ++i) {
        // This number is the build index itself, such as 34 for mental rotation, so it must match
        // the kBuildIndex of the scene.
        int index = kByScene[i].first;
        SceneKit::BindButton(trainings, sceneButtons[i]->gameObject()->name, m, [m, index] { m->Select_Contents_btn(index); });
    }
    // The name is read back from the button, so renaming one above cannot break its binding.
    SceneKit::BindButton(actions, serverSet->gameObject()->name, m, [m] { m->LoadServerSetTrainScene(); });
    SceneKit::BindButton(actions, protocol->gameObject()->name, m, [m] { m->TrainingProtocolButtonClicked(); });
    SceneKit::BindButton(actions, mentalReport->gameObject()->name, m, [m] { m->OpenMentalReportScene(); });
    SceneKit::BindButton(actions, rocReport->gameObject()->name, m, [m] { m->OpenRoc(); });
    SceneKit::BindButton(actions, trainReport->gameObject()->name, m, [m] { m->OpenTrainReport(); });

    // The player card and the leaderboard popup.
    PlayerCardAsset::Build(hud, panel, m);
}
