/*
 * Builds the popup windows that scenes share, each hidden under the panel it is given. The
 * functions create objects and labels only; binding the buttons is left to the caller. Several
 * popups reuse a button name, such as "ExitButton" or "ConfigOkButton", so a lookup by name should
 * start from the popup in question and not from the whole panel. Most windows come from MakePopup,
 * while the result messages are assembled by hand inside a group.
 */
#include "scenes/StandardPopups.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

using platform::GameObject;

namespace {

// An OK button whose first child is its face outside a server set and whose second is its
// face inside one.
void OkButtonWithFaces(GameObject* parent) {
    // The faces are told apart by child position, so a child added before them would shift both.
    // MenuFace starts hidden, which leaves "OK" showing on a new button.
    GameObject* ok = SceneKit::Object("MsgOkButton", parent);
    ok->AddComponent<platform::Button>();
    SceneKit::MakeText(ok, "OkFace", "OK");
    SceneKit::MakeText(ok, "MenuFace", "Menu")->gameObject()->SetActive(false);
}

}  // namespace

GameObject* StandardPopups::PausePopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "PausePopup", "Paused");
    SceneKit::MakeButton(p, "ContinueButton", "Continue");
    SceneKit::MakeButton(p, "RestartButton", "Restart");
    SceneKit::MakeButton(p, "ExitButton", "Menu");
    SceneKit::MakeButton(p, "NextServerSetButton", "Next training");
    return p;
}

// Differs from PausePopup in having a Stop button and no button for the next training.
GameObject* StandardPopups::PausePopupTraining(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "PausePopupTraining", "Paused");
    SceneKit::MakeButton(p, "ContinueButton", "Continue");
    SceneKit::MakeButton(p, "RestartButton", "Restart");
    SceneKit::MakeButton(p, "StopButton", "Stop");
    SceneKit::MakeButton(p, "ExitButton", "Menu");
    return p;
}

GameObject* StandardPopups::LoadingPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "LoadingPopup", "Loading..");
    SceneKit::MakeSpinner(p, "LoadingSpinner");
    return p;
}

GameObject* StandardPopups::ServerSetCompletePopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "ServerSetCompletePopup", "Today's trainings are complete");
    SceneKit::MakeButton(p, "ExitButton", "Menu");
    return p;
}

GameObject* StandardPopups::MultiLoginPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "MultiLoginPopup", "This account is signed in on another device");
    SceneKit::MakeButton(p, "ExitButton", "Quit");
    return p;
}

GameObject* StandardPopups::ConfigPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "ConfigPopup", "Settings");
    SceneKit::MakeButton(p, "ConfigOkButton", "OK");
    return p;
}

// Its only button is named "ConfigOkButton", as in ConfigPopup, though it reads "Connect" here.
GameObject* StandardPopups::DisconnectPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "DisconnectPopup", "The band is disconnected");
    SceneKit::MakeButton(p, "ConfigOkButton", "Connect");
    return p;
}

// Has no title; the text is made empty, so the window shows only its spinner until a caller sets
// the message.
GameObject* StandardPopups::UploadingPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "UploadingPopup");
    SceneKit::MakeText(p, "uploadingText");
    SceneKit::MakeSpinner(p, "uploadingSpinner");
    return p;
}

GameObject* StandardPopups::UploadFailPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "UploadFailPopup", "The result could not be sent");
    SceneKit::MakeButton(p, "ResendButton", "Send again");
    SceneKit::MakeButton(p, "SendCancelButton", "Cancel");
    return p;
}

// The group is itself a hidden popup window and holds MsgPopup1 to MsgPopup3, each hidden too. To
// show a message, both the group and that one message must be active.
GameObject* StandardPopups::UploadResultPopup(GameObject* panel) {
    GameObject* group = SceneKit::MakePopup(panel, "UploadResultPopup");
    for (int i = 1; i <= 3; ++i) MessagePopup(group, i);
    return group;
}

// Made from Object instead of MakePopup, so the window has the popup tag and starts hidden but has
// no image or "TitleText" of its own. The number only goes into the name: 2 gives "MsgPopup2".
GameObject* StandardPopups::MessagePopup(GameObject* parent, int number) {
    GameObject* p = SceneKit::Object("MsgPopup" + std::to_string(number), parent, true);
    p->tag = SceneKit::kPopupWindowTag;
    SceneKit::MakeText(p, "TextBoard");
    GameObject* norm = SceneKit::Object("ButtonNorm", p);
    // ButtonNorm and ButtonLink each get their own "MsgOkButton", so a search for that name must
    // start from the right one of the two to reach its button.
    OkButtonWithFaces(norm);
    GameObject* link = SceneKit::Object("ButtonLink", p);
    SceneKit::MakeButton(link, "MsgLinkButton", "Open link");
    OkButtonWithFaces(link);
    SceneKit::MakeButton(p, "TrainReportButton", "Report");
    SceneKit::Object("NextServerSetButtonBG", p)->AddComponent<platform::Image>();
    SceneKit::MakeButton(p, "NextServerSetButton", "Next training");
    GameObject* autoStart = SceneKit::MakeButton(p, "AutoStartCancelButton", "Cancel auto-start")->gameObject();
    // The count is a text of its own beside the button's "Text" label, so it can change without
    // rewriting the caption.
    SceneKit::MakeText(autoStart, "AutoStartCnt");
    SceneKit::MakeSpinner(autoStart, "Spinner");
    // Hidden last, once the whole window is in place; its children keep their own active state, so
    // showing the window brings up both button groups unless a caller turns one off.
    p->SetActive(false);
    return p;
}
