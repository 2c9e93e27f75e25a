/*
 * Builds the login scene as a tree of game objects and then wires it to one manager. Each part is
 * created under its parent, placed and coloured, and the pointers the manager will need are kept
 * in locals. The manager is made near the end because its fields take those locals, and the
 * buttons are bound last because their handlers call the manager. A press therefore goes from a
 * button through a small handler into the manager, which holds the behaviour. One form serves both
 * editions, while each edition has its own canvas above it.
 */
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

// Shared by the marks of both language logos and by the QRV logo, so a change here recolours all
// three.
constexpr platform::Color kMarkColour = platform::Color::FromBytes(18, 175, 176);

// Puts the Image and the InputField on one object and returns the field, so that the caller can
// place it through gameObject() and also hand it to the manager. It sets no position or size; the
// caller does that. Only the password input passes a type, while the id and the centre code take
// the Standard default.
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
    // Needs MakeHud to have put an Image on the panel already, as the lookup's result is used
    // directly.
    hud->GetComponent<platform::Image>()->color = SceneKit::kScreenColour;
    SceneKit::Place(SceneKit::MakeText(hud, "VersionText")->gameObject(), {-840, -515}, {240, 40});

    // The logo by language, each with the edition's tag under it.
    GameObject* logos = SceneKit::Object("Logo", hud);
    SceneKit::Place(logos, {0, 400}, {600, 200});
    GameObject* korLogo = SceneKit::Object("KorLogo", logos);
    GameObject* engLogo = SceneKit::Object("EngLogo", logos);
    // Both logos get children with the same names, so a search for "Mark" or "TAIL" has to start
    // from the logo that is wanted.
    for (GameObject* logo : {korLogo, engLogo}) {
        platform::Image* mark = SceneKit::MakeImage(logo, "Mark");
        mark->color = kMarkColour;
        SceneKit::Place(mark->gameObject(), {0, 30}, {96, 96});
        SceneKit::Place(SceneKit::MakeText(logo, "TAIL")->gameObject(), {0, -55}, {600, 50});
    }
    auto* logo = logos->AddComponent<LogoController>();
    // The two logos are neither moved apart nor hidden here; the controller is given both.
    logo->korLogo = korLogo;
    logo->engLogo = engLogo;

    // The edition's part above the form: the QRV logo, or the XV centre code.
    GameObject* qrvCanvas = SceneKit::Object("QrvLoginCanvas", hud);
    SceneKit::Place(qrvCanvas, {0, 220}, {600, 120});
    platform::Image* qrvLogo = SceneKit::MakeImage(qrvCanvas, "QrvLogo");
    qrvLogo->color = kMarkColour;
    SceneKit::Place(qrvLogo->gameObject(), {0, 0}, {240, 80});
    GameObject* xvCanvas = SceneKit::Object("XvLoginCanvas", hud);
    // Takes the same centre as the QRV canvas, (0, 220), so the two would overlap if both were
    // shown. The manager receives both of them.
    SceneKit::Place(xvCanvas, {0, 220}, {800, 140});
    SceneKit::Place(SceneKit::MakeText(xvCanvas, "ConnectionText")->gameObject(), {0, 40}, {800, 50});
    platform::InputField* centerCode = MakeInput(xvCanvas, "CenterCodeInputField");
    SceneKit::Place(centerCode->gameObject(), {0, -30}, {520, 64});

    // The form: labels on the left, fields on the right, the two buttons under them.
    GameObject* box = SceneKit::Object("LoginBox", hud);
    SceneKit::Place(box, {0, -100}, {1000, 400});
    // Entry i of the places and of the widths belongs to entry i of kLoginBoxLabels, so the three
    // lists must keep one order. The second and third labels share their y, 80 and 0, with the id
    // and password fields placed below, which puts each label on the row of its field.
    const platform::Vector2 labelPlaces[4] = {{0, 160}, {-330, 80}, {-330, 0}, {170, -80}};
    const float labelWidths[4] = {800, 300, 300, 520};
    for (int i = 0; i < 4; ++i)
        SceneKit::Place(SceneKit::MakeText(box, LoginSceneManager::kLoginBoxLabels[i])->gameObject(), labelPlaces[i],
                        {labelWidths[i], 56});
    platform::InputField* id = MakeInput(box, "IdInputField");
    SceneKit::Place(id->gameObject(), {120, 80}, {520, 64});
    platform::InputField* pwd = MakeInput(box, "PasswordInputField", platform::InputField::ContentType::Password);
    SceneKit::Place(pwd->gameObject(), {120, 0}, {520, 64});
    GameObject* toggleObject = SceneKit::Object("RememberToggle", box);
    SceneKit::Place(toggleObject, {-120, -80}, {52, 52});
    auto* remember = toggleObject->AddComponent<platform::Toggle>();
    platform::Text* rememberNotice = SceneKit::MakeText(box, "RememberNoticeText");
    // Starts hidden; the manager gets the text itself and can reach its object through it.
    rememberNotice->gameObject()->SetActive(false);
    platform::Button* login = SceneKit::MakeButton(box, "LoginButton", "Log In");
    SceneKit::Place(login->gameObject(), {-170, -170}, SceneKit::kControlSize);
    SceneKit::Place(SceneKit::MakeButton(box, "ProtocolButton", "Protocol")->gameObject(), {170, -170},
                    SceneKit::kControlSize);

    // The links along the bottom.
    platform::Button* quit = SceneKit::MakeButton(hud, "QuitButton", "Quit");
    platform::Button* home = SceneKit::MakeButton(hud, "HomeButton", "Home");
    platform::Button* manual = SceneKit::MakeButton(hud, "ManualButton", "Manual");
    platform::Button* memberPage = SceneKit::MakeButton(hud, "MemberButton", "Member");
    platform::Button* management = SceneKit::MakeButton(hud, "ManagementButton", "Management");
    int column = 0;
    // The column counter goes up inside the placement, so the list order is the order from left to
    // right: x = -680, -340, 0, 340 and 680, centred on the screen. With a step of 340 and a width
    // of 300, a gap of 40 stays between neighbours.
    for (platform::Button* b : {quit, home, manual, memberPage, management})
        SceneKit::Place(b->gameObject(), {-680.0f + 340.0f * static_cast<float>(column++), -440}, {300, 64});

    // This popup hangs directly under the HUD and not under the popup panel, and the manager gets
    // its own reference to it and to its text.
    GameObject* errorPopup = SceneKit::Object("LoginErrorPopup", hud);
    SceneKit::Place(errorPopup, {0, 0}, {900, 400});
    errorPopup->AddComponent<platform::Image>()->color = SceneKit::kPopupColour;
    GameObject* errorButtons = SceneKit::Object("ButtonGroup", errorPopup);
    SceneKit::Place(errorButtons, {0, -120}, SceneKit::kControlSize);
    SceneKit::MakeButton(errorButtons, "OkButton", "OK");
    platform::Text* errorText = SceneKit::MakeText(errorPopup, "LoginErrorText");
    SceneKit::Place(errorText->gameObject(), {0, 60}, {820, 200});

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    // The blocking box is a window of the popup panel, so that it covers the whole screen.
    GameObject* failBox = SceneKit::MakePopup(panel, "DeviceCheckFailBox");
    SceneKit::Place(failBox, {0, 0}, {1920, 1080});
    SceneKit::Place(SceneKit::MakeImage(failBox, "Background")->gameObject(), {0, 0}, {1920, 1080});
    // Index 0 has to be the Background image. A child put under the box ahead of it would shift
    // the index, and the colour would go to the wrong object.
    failBox->GetChild(0)->GetComponent<platform::Image>()->color = SceneKit::kPopupColour;
    GameObject* content = SceneKit::Object("Content", failBox);
    SceneKit::Place(SceneKit::MakeText(content, "MessageText")->gameObject(), {0, 80}, {1200, 200});
    SceneKit::Place(SceneKit::MakeButton(content, "QuitButton", "Quit")->gameObject(), {0, -120}, SceneKit::kControlSize);

    GameObject* versionUp = SceneKit::MakePopup(panel, "VersionupPopup", "Update");
    SceneKit::MakeButton(versionUp, "DownloadButton", "Download");
    GameObject* protocol = SceneKit::MakePopup(panel, "ProtocolPopup", "Protocol");
    SceneKit::MakeButton(protocol, "OkButton", "OK");
    SceneKit::MakeButton(protocol, "CancelButton", "Cancel");
    GameObject* notReady = SceneKit::MakePopup(panel, "DeviceNotReadyPopup", "Location and Bluetooth");
    SceneKit::MakeButton(notReady, "RetryButton", "Retry");
    SceneKit::MakeButton(notReady, "QuitButton", "Quit");

    // Made only now, when each object its fields point to exists. A new field should be filled in
    // this block, after its object has been built.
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
    // The names differ here: the manager's powerButton is the "QuitButton" along the bottom, not
    // one of the buttons of that name inside the popups.
    m->powerButton = quit;
    m->homeButton = home;
    m->manualButton = manual;
    m->memberButton = memberPage;
    m->managementButton = management;
    auto* tab = m->gameObject()->AddComponent<TabInputController>();
    // The list runs id, password, centre code, although the centre code stands above the other two
    // on the screen.
    tab->rawInputFields = {id, pwd, centerCode};

    // Button bindings of the public operations.
    SceneKit::BindButton(box, "LoginButton", m, [m] { m->LoginButtonClicked(); });
    // ProtocolPopup is read when the button is pressed, not when it is bound, so the handler uses
    // whatever the field holds at that moment.
    SceneKit::BindButton(box, "ProtocolButton", m, [m] { m->OpenPopup(m->ProtocolPopup.get(), true); });
    SceneKit::BindButton(versionUp, "DownloadButton", m, [m] { m->OpenDownloadPage(); });
    // Several popups use the same button names, so each binding names the popup to search in;
    // "OkButton" also exists in the login error popup.
    SceneKit::BindButton(protocol, "OkButton", m, [m] { m->ProtocolPopupOkButtonClicked(); });
    SceneKit::BindButton(protocol, "CancelButton", m, [m] { m->ClosePopup(); });
    // The close comes before the check. In the other order it would run after the check and could
    // take down a popup that the check had just opened.
    SceneKit::BindButton(notReady, "RetryButton", m, [m] {
        m->ClosePopup();
        m->CheckDeviceReady();
    });
    SceneKit::BindButton(notReady, "QuitButton", m, [m] { m->CloseApp(); });
}
