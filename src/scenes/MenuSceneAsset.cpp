#include "scenes/MenuSceneAsset.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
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
    SceneKit::MakeText(hud, "Text_Protocol");
    SceneKit::MakeText(hud, "VersionText");

    GameObject* trainings = SceneKit::Object("Trainings", hud);
    std::vector<platform::Button*> numberButtons, sceneButtons;
    std::vector<platform::Text*> iconTexts;
    for (auto& [no, label] : kByNumber) {
        platform::Button* b = SceneKit::MakeButton(trainings, "Train_" + std::to_string(no), label);
        numberButtons.push_back(b);
        iconTexts.push_back(b->gameObject()->FindChild("Text")->GetComponent<platform::Text>());
    }
    for (auto& [index, label] : kByScene)
        sceneButtons.push_back(SceneKit::MakeButton(trainings, "Scene_" + std::to_string(index), label));

    GameObject* actions = SceneKit::Object("Actions", hud);
    platform::Button* serverSet = SceneKit::MakeButton(actions, "ServerSetButton", "Server set");
    platform::Button* protocol = SceneKit::MakeButton(actions, "ProtocolButton", "Protocol");
    platform::Button* mentalReport = SceneKit::MakeButton(actions, "MentalReportButton", "Mental-state report");
    platform::Button* rocReport = SceneKit::MakeButton(actions, "RocButton", "Band-change report");
    platform::Button* trainReport = SceneKit::MakeButton(actions, "TrainReportButton", "Training report");
    platform::Button* management = SceneKit::MakeButton(actions, "ManagementButton", "Management");
    GameObject* switchObject = SceneKit::Object("SMR_LowBeta_Toggle", actions);
    auto* smr = switchObject->AddComponent<platform::Toggle>();
    SceneKit::MakeText(switchObject, "Label", "SMR / low beta");

    // The server set's icon row: child 0 and 2 mark an SMR/low-beta entry, child 1 the icon.
    GameObject* qrvIcons = SceneKit::Object("ServerSetIcon_QRVContainer", hud);
    GameObject* xvIcons = SceneKit::Object("ServerSetIcon_XVContainer", hud);
    GameObject* iconTemplate = SceneKit::Object("TrainIcon", hud, false);
    SceneKit::MakeImage(iconTemplate, "SmrMarkTop")->gameObject()->SetActive(false);
    SceneKit::Object("Icon", iconTemplate)->AddComponent<platform::RawImage>();
    SceneKit::MakeImage(iconTemplate, "SmrMarkBottom")->gameObject()->SetActive(false);

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    StandardPopups::LoadingPopup(panel);
    GameObject* protocolPopup = SceneKit::MakePopup(panel, "TrainingProtocolPopup");
    // Child 0 holds the message.
    SceneKit::MakeText(protocolPopup, "MessageText");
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
    for (auto* t : iconTexts) m->menuIconText.push_back(t);
    m->trainingProtocolYesButton = yes;
    m->trainingProtocolNoButton = no;
    m->managementButton = management;
    m->headingText = heading;
    m->managementUrl = ServerSettings::MemberServer() + "/member/login.php?it_mode=login_select";

    for (std::size_t i = 0; i < kByNumber.size(); ++i) {
        int no = kByNumber[i].first;
        SceneKit::BindButton(trainings, numberButtons[i]->gameObject()->name, m, [m, no] { m->LoadTrainScene(no); });
    }
    for (std::size_t i = 0; i < kByScene.size(); ++i) {
        int index = kByScene[i].first;
        SceneKit::BindButton(trainings, sceneButtons[i]->gameObject()->name, m, [m, index] { m->Select_Contents_btn(index); });
    }
    SceneKit::BindButton(actions, serverSet->gameObject()->name, m, [m] { m->LoadServerSetTrainScene(); });
    SceneKit::BindButton(actions, protocol->gameObject()->name, m, [m] { m->TrainingProtocolButtonClicked(); });
    SceneKit::BindButton(actions, mentalReport->gameObject()->name, m, [m] { m->OpenMentalReportScene(); });
    SceneKit::BindButton(actions, rocReport->gameObject()->name, m, [m] { m->OpenRoc(); });
    SceneKit::BindButton(actions, trainReport->gameObject()->name, m, [m] { m->OpenTrainReport(); });

    // The player card and the leaderboard popup.
    PlayerCardAsset::Build(hud);
}
