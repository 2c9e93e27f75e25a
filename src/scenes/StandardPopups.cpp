/*
 * Builds the popup windows of a scene as object trees, each under the parent it is given, and
 * returns the window's root. The builders create and name things but bind no clicks; the scene
 * code finds the buttons by name later and attaches its handlers. Names and child order are
 * therefore the contract with that code. The upload result is the one nested case: a group window
 * holding three message windows, each with its own visibility.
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
    // The button is put together by hand so that the two faces are the first children it gets, at
    // indexes 0 and 1. A child added before them would shift both.
    GameObject* ok = SceneKit::Object("MsgOkButton", parent);
    SceneKit::Place(ok, {0, 0}, SceneKit::kControlSize);
    ok->AddComponent<platform::Button>();
    SceneKit::MakeText(ok, "OkFace", "OK");
    // Hidden at the start, so a new button shows "OK" until the faces are switched.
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

// The button has the same name as the one in ConfigPopup. Both popups hang under one panel, so a
// search for "ConfigOkButton" has to start from the popup it is meant for.
GameObject* StandardPopups::DisconnectPopup(GameObject* panel) {
    GameObject* p = SceneKit::MakePopup(panel, "DisconnectPopup", "The band is disconnected");
    SceneKit::MakeButton(p, "ConfigOkButton", "Connect");
    return p;
}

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

// TrainSceneAsset::Bind walks the children of this group to find the buttons that end a set, so
// the messages have to stay its direct children.
GameObject* StandardPopups::UploadResultPopup(GameObject* panel) {
    GameObject* group = SceneKit::MakePopup(panel, "UploadResultPopup");
    for (int i = 1; i <= 3; ++i) MessagePopup(group, i);
    return group;
}

GameObject* StandardPopups::MessagePopup(GameObject* parent, int number) {
    GameObject* p = SceneKit::Object("MsgPopup" + std::to_string(number), parent, true);
    SceneKit::Place(p, {0, 0}, SceneKit::kPopupSize);  // the whole window of its group
    // This window comes from Object and not from MakePopup, so its size, its tag and its hidden
    // state are set here step by step.
    p->tag = SceneKit::kPopupWindowTag;
    SceneKit::Place(SceneKit::MakeText(p, "TextBoard")->gameObject(), {0, 170}, {880, 220});
    GameObject* norm = SceneKit::Object("ButtonNorm", p);
    OkButtonWithFaces(norm);
    GameObject* link = SceneKit::Object("ButtonLink", p);
    SceneKit::Place(SceneKit::MakeButton(link, "MsgLinkButton", "Open link")->gameObject(), {-170, 0}, SceneKit::kControlSize);
    OkButtonWithFaces(link);
    // The link button was added to this row first, so child 1 is the OK button. The helper left it
    // in the centre; it now moves to 170, as far right as the link button is left. Another child
    // added ahead of it would be moved in its place.
    SceneKit::Place(link->GetChild(1), {170, 0}, SceneKit::kControlSize);
    // The two rows share one place as alternatives: the first has the OK button alone in the
    // centre, the second has it beside the link button.
    SceneKit::Place(norm, {0, 10}, {960, 80});
    SceneKit::Place(link, {0, 10}, {960, 80});
    SceneKit::Place(SceneKit::MakeButton(p, "TrainReportButton", "Report")->gameObject(), {0, -80}, SceneKit::kControlSize);
    // The row of a server set: its background carries the button that ends the set for today,
    // beside the next training's.
    GameObject* nextBack = SceneKit::Object("NextServerSetButtonBG", p);
    nextBack->AddComponent<platform::Image>()->color = platform::Color(0.3f, 0.6f, 0.9f);
    SceneKit::Place(nextBack, {0, -170}, {320, 88});
    // The position counts from the background at (0, -170), so the button lands at (320, -170) in
    // the window, level with the next-training button. As a child of the background it also
    // disappears with it.
    SceneKit::Place(SceneKit::MakeButton(nextBack, "ServerSetCompleteButton", "Finish the set")->gameObject(), {320, 0},
                    SceneKit::kControlSize);
    SceneKit::Place(SceneKit::MakeButton(p, "NextServerSetButton", "Next training")->gameObject(), {0, -170},
                    SceneKit::kControlSize);
    GameObject* autoStart = SceneKit::MakeButton(p, "AutoStartCancelButton", "Cancel auto-start")->gameObject();
    SceneKit::Place(autoStart, {0, -260}, {420, 72});
    // The button is 420 wide, so its edges are at -210 and 210. The count covers 220 to 300 and
    // the spinner -274 to -226, which puts both just outside it.
    SceneKit::Place(SceneKit::MakeText(autoStart, "AutoStartCnt")->gameObject(), {260, 0}, {80, 60});
    SceneKit::Place(SceneKit::MakeSpinner(autoStart, "Spinner"), {-250, 0}, {48, 48});
    p->SetActive(false);
    return p;
}
