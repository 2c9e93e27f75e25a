#include "scenes/LoginSceneAsset.h"

#include "core/DataManager.h"
#include "core/LogoController.h"
#include "core/TrainInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneKit.h"
#include "server/LoginSceneManager.h"
#include "server/ServerConnectManager.h"
#include "server/TabInputController.h"

using platform::GameObject;

namespace {

platform::InputField* MakeInput(GameObject* parent, const std::string& name,
                                platform::InputField::ContentType type = platform::InputField::ContentType::Standard) {
    GameObject* go = SceneKit::Object(name, parent);
    go->AddComponent<platform::Image>();
    auto* field = go->AddComponent<platform::InputField>();
    field->contentType = type;
    return field;
}

}  // namespace

void LoginSceneAsset::Build() {
    // The long-lived objects first: the manager's set-up reads the settings store and the
    // training record.
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
    GameObject::Create("ServerConnectManager")->AddComponent<ServerConnectManager>();

    GameObject* canvas = SceneKit::MakeCanvas();
    GameObject* hud = SceneKit::MakeHud(canvas);
    SceneKit::MakeText(hud, "VersionText");

    // The logo by language, each with the edition's tag under it.
    GameObject* logos = SceneKit::Object("Logo", hud);
    GameObject* korLogo = SceneKit::Object("KorLogo", logos);
    SceneKit::MakeImage(korLogo, "Mark");
    SceneKit::MakeText(korLogo, "TAIL");
    GameObject* engLogo = SceneKit::Object("EngLogo", logos);
    SceneKit::MakeImage(engLogo, "Mark");
    SceneKit::MakeText(engLogo, "TAIL");
    auto* logo = logos->AddComponent<LogoController>();
    logo->korLogo = korLogo;
    logo->engLogo = engLogo;

    GameObject* qrvCanvas = SceneKit::Object("QrvLoginCanvas", hud);
    SceneKit::MakeImage(qrvCanvas, "QrvLogo");
    GameObject* xvCanvas = SceneKit::Object("XvLoginCanvas", hud);
    SceneKit::MakeText(xvCanvas, "ConnectionText");
    platform::InputField* centerCode = MakeInput(xvCanvas, "CenterCodeInputField");

    GameObject* box = SceneKit::Object("LoginBox", hud);
    for (const char* label : LoginSceneManager::kLoginBoxLabels) SceneKit::MakeText(box, label);
    platform::InputField* id = MakeInput(box, "IdInputField");
    platform::InputField* pwd = MakeInput(box, "PasswordInputField", platform::InputField::ContentType::Password);
    GameObject* toggleObject = SceneKit::Object("RememberToggle", box);
    auto* remember = toggleObject->AddComponent<platform::Toggle>();
    platform::Text* rememberNotice = SceneKit::MakeText(box, "RememberNoticeText");
    rememberNotice->gameObject()->SetActive(false);
    platform::Button* login = SceneKit::MakeButton(box, "LoginButton", "Log In");
    SceneKit::MakeButton(box, "ProtocolButton", "Protocol");

    platform::Button* quit = SceneKit::MakeButton(hud, "QuitButton", "Quit");
    platform::Button* home = SceneKit::MakeButton(hud, "HomeButton", "Home");
    platform::Button* manual = SceneKit::MakeButton(hud, "ManualButton", "Manual");
    platform::Button* memberPage = SceneKit::MakeButton(hud, "MemberButton", "Member");
    platform::Button* management = SceneKit::MakeButton(hud, "ManagementButton", "Management");

    GameObject* errorPopup = SceneKit::Object("LoginErrorPopup", hud);
    errorPopup->AddComponent<platform::Image>();
    SceneKit::MakeButton(SceneKit::Object("ButtonGroup", errorPopup), "OkButton", "OK");
    platform::Text* errorText = SceneKit::MakeText(errorPopup, "LoginErrorText");

    GameObject* failBox = SceneKit::Object("DeviceCheckFailBox", hud, false);
    SceneKit::MakeImage(failBox, "Background");
    GameObject* content = SceneKit::Object("Content", failBox);
    SceneKit::MakeText(content, "MessageText");
    SceneKit::MakeButton(content, "QuitButton", "Quit");

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    GameObject* versionUp = SceneKit::MakePopup(panel, "VersionupPopup", "Update");
    SceneKit::MakeButton(versionUp, "DownloadButton", "Download");
    GameObject* protocol = SceneKit::MakePopup(panel, "ProtocolPopup", "Protocol");
    SceneKit::MakeButton(protocol, "OkButton", "OK");
    SceneKit::MakeButton(protocol, "CancelButton", "Cancel");
    GameObject* notReady = SceneKit::MakePopup(panel, "DeviceNotReadyPopup", "Location and Bluetooth");
    SceneKit::MakeButton(notReady, "RetryButton", "Retry");
    SceneKit::MakeButton(notReady, "QuitButton", "Quit");

    auto* m = SceneKit::MakeManager<LoginSceneManager>("LoginSceneManager");
    m->centerCodeField = centerCode;
    m->rememberIdPwdToggle = remember;
    m->rememberNoticeText = rememberNotice;
    m->ProtocolPopup = protocol;
    m->VersionupPopup = versionUp;
    m->DeviceNotReadyPopup = notReady;
    m->LoginButton = login;
    m->loginErrorPopup = errorPopup;
    m->loginErrorPopupText = errorText;
    m->xvCanvas = xvCanvas;
    m->qrvCanvas = qrvCanvas;
    m->qrvIDField = id;
    m->qrvPWField = pwd;
    m->LoginBox = box;
    m->deviceCheckFailBox = failBox;
    m->powerButton = quit;
    m->homeButton = home;
    m->manualButton = manual;
    m->memberButton = memberPage;
    m->managementButton = management;
    auto* tab = m->gameObject()->AddComponent<TabInputController>();
    tab->rawInputFields = {id, pwd, centerCode};

    // Button bindings of the public operations.
    SceneKit::BindButton(box, "LoginButton", m, [m] { m->LoginButtonClicked(); });
    SceneKit::BindButton(box, "ProtocolButton", m, [m] { m->OpenPopup(m->ProtocolPopup.get(), true); });
    SceneKit::BindButton(versionUp, "DownloadButton", m, [m] { m->OpenDownloadPage(); });
    SceneKit::BindButton(protocol, "OkButton", m, [m] { m->ProtocolPopupOkButtonClicked(); });
    SceneKit::BindButton(protocol, "CancelButton", m, [m] { m->ClosePopup(); });
    SceneKit::BindButton(notReady, "RetryButton", m, [m] {
        m->ClosePopup();
        m->CheckDeviceReady();
    });
    SceneKit::BindButton(notReady, "QuitButton", m, [m] { m->CloseApp(); });
}
