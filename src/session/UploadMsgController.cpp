/*
 * Fills a result popup with the server's message and leads its buttons back to the training scene.
 * SetMessage stores the type, link and scene manager, finds the popup's children by name, wires
 * their buttons and then decides which of them are visible. The click handlers read the stored
 * fields at the moment of the click, so filling the popup again changes what the existing
 * subscriptions do. OK and the report button stop the auto-start countdown first, while opening
 * the link leaves it running.
 */
#include "session/UploadMsgController.h"

#include <memory>
#include <utility>

#include "platform/device/DesktopHostActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/AutoStartCancelButtonController.h"
#include "session/TrainSceneManager.h"

using platform::GameObject;
using platform::Log;

namespace {

// Accepts null, so SetMessage can pass on children that a popup lacks.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The OK button's two faces: its first child outside a server set, its second inside one.
void ShowFace(GameObject* ok, bool outsideServerSet) {
    if (!ok) return;
    // Both faces are checked before either is switched, so a button is never left with only one of
    // them updated.
    if (ok->childCount() < 2) {
        Log::Warning("UploadMsgController: \"" + ok->name + "\" lacks its two faces");
        return;
    }
    ok->GetChild(0)->SetActive(outsideServerSet);
    ok->GetChild(1)->SetActive(!outsideServerSet);
}

}  // namespace

// Offers the click handlers under string names, apart from the direct wiring in SetMessage.
UploadMsgController::UploadMsgController() {
    RegisterMethod("OkButtonClicked", &UploadMsgController::OkButtonClicked);
    RegisterMethod("LinkButtonClicked", &UploadMsgController::LinkButtonClicked);
    RegisterMethod("TrainReportButtonClicked", &UploadMsgController::TrainReportButtonClicked);
}

std::string UploadMsgController::Trimmed(const std::string& text) {
    constexpr const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    // Blank or empty text ends here; going on would call substr with npos as the start, which
    // throws.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    // Both positions are inclusive, hence the added one: " ab " has first 1 and last 2, which
    // gives a length of 2.
    return text.substr(first, last - first + 1);
}

void UploadMsgController::WireOnce(GameObject* go, std::function<void()> action) {
    if (!go) return;
    auto* button = go->GetComponent<platform::Button>();
    if (!button) {
        Log::Warning("UploadMsgController: \"" + go->name + "\" has no button; left unwired");
        return;
    }
    // SetMessage runs for each message, and a second subscription would run the action twice per
    // click. The action of a repeated call is dropped, so actions must read members rather than
    // values captured from one message.
    for (const auto& ref : wired_)
        if (ref.get() == button) return;
    wired_.emplace_back(button);
    // The button may outlive this controller while the action holds a bare this pointer. The token
    // is tested at each click, before that pointer is used.
    std::weak_ptr<platform::LifeToken> life = Token();
    button->onClick.Subscribe([life, action = std::move(action)] {
        auto alive = life.lock();
        if (alive && alive->alive) action();
    });
}

bool UploadMsgController::SetMessage(int typ, std::string msg, std::string link,
                                     TrainSceneManager* manager) {
    sceneManager = manager;
    msgType = typ;
    linkURL = std::move(link);

    GameObject* self = gameObject();
    GameObject* board = getChildObject(self, "TextBoard");
    textBoard = board ? board->GetComponent<platform::Text>() : nullptr;
    buttonsNorm = getChildObject(self, "ButtonNorm");
    buttonsLink = getChildObject(self, "ButtonLink");
    trainReportButton = getChildObject(self, "TrainReportButton");
    WireOnce(trainReportButton.get(), [this] { TrainReportButtonClicked(); });
    GameObject* okObject = getChildObject(self, "MsgOkButton");
    _OkBtn = okObject ? okObject->GetComponent<platform::Button>() : nullptr;
    GameObject* normOk = getChildObject(buttonsNorm.get(), "MsgOkButton");
    GameObject* linkOk = getChildObject(buttonsLink.get(), "MsgOkButton");

    GameObject* next = getChildObject(self, "NextServerSetButton");
    GameObject* nextBg = getChildObject(self, "NextServerSetButtonBG");
    GameObject* autoStart = getChildObject(self, "AutoStartCancelButton");
    if (bServerSetTraining) {
        SetActive(next, true);
        SetActive(nextBg, true);
        // Reads sceneManager at the click instead of capturing the parameter, so the subscription
        // follows the manager of the latest message.
        WireOnce(next, [this] {
            if (TrainSceneManager* m = sceneManager.get()) m->NextTrainFromMessage();
        });
        if (autoStart) {
            auto* countdown = autoStart->GetComponent<AutoStartCancelButtonController>();
            if (!countdown) countdown = autoStart->AddComponent<AutoStartCancelButtonController>();
            countdown->SetTrainSceneManager(manager);
        } else {
            Log::Warning("UploadMsgController: no \"AutoStartCancelButton\"; no auto-start");
        }
    } else {
        SetActive(next, false);
        SetActive(autoStart, false);
        SetActive(nextBg, false);
    }
    // Every OK button gets the same face, because which of the two rows is visible is decided
    // further down.
    for (GameObject* ok : {okObject, normOk, linkOk}) ShowFace(ok, !bServerSetTraining);

    if (GameObject* row = buttonsLink.get())
        WireOnce(getChildObject(row, "MsgLinkButton"), [this] { LinkButtonClicked(); });
    WireOnce(linkOk, [this] { OkButtonClicked(); });
    WireOnce(normOk, [this] { OkButtonClicked(); });

    // Only this copy is trimmed; linkURL keeps the text as received, which is why
    // LinkButtonClicked trims it again.
    const std::string trimmed = Trimmed(linkURL);
    bool hasLink = !trimmed.empty();
    if (hasLink && !platform::DesktopHostActivity::IsWebUrl(trimmed)) {
        Log::Warning("UploadMsgController: the message's link is no http or https address; no link button");
        hasLink = false;
    }
    // The two rows exclude each other. An unusable link falls back to the plain row, so an OK
    // button remains without the link button.
    SetActive(buttonsNorm.get(), !hasLink);
    SetActive(buttonsLink.get(), hasLink);
    // With type -1 the only way on is to close the app, so the report is not offered.
    SetActive(trainReportButton.get(), msgType != -1);

    if (platform::Text* text = textBoard.get())
        text->SetText(msg);
    else
        Log::Warning("UploadMsgController: no \"TextBoard\" for the message");
    return true;
}

void UploadMsgController::StopAutoStart() {
    if (GameObject* self = gameObject())
        for (auto* countdown : self->GetComponentsInChildren<AutoStartCancelButtonController>(true))
            countdown->StopCountdown();
}

void UploadMsgController::OkButtonClicked() {
    // Stopped first, so the countdown cannot start the next training while the user is leaving by
    // OK.
    StopAutoStart();
    // Closing the app needs no scene manager, so this is settled before the manager is looked up.
    if (msgType == -1) {
        CloseApp();
        return;
    }
    if (TrainSceneManager* m = sceneManager.get())
        m->GotoMenu();
    else
        Log::Warning("UploadMsgController: no scene manager to return to the menu");
}

// The popup stays open behind the browser, so the countdown is not touched here.
void UploadMsgController::LinkButtonClicked() {
    if (TrainSceneManager* m = sceneManager.get())
        m->OpenURLPage(Trimmed(linkURL));
    else
        Log::Warning("UploadMsgController: no scene manager to open the link");
}

void UploadMsgController::TrainReportButtonClicked() {
    StopAutoStart();
    if (TrainSceneManager* m = sceneManager.get())
        m->OpenTrainReport();
    else
        Log::Warning("UploadMsgController: no scene manager to open the report");
}
