// The result hand-off of TrainSceneManager: the uploading popup and its reply wait, the outcome
// of the upload, and the message popups the server chooses between.
#include <string>

#include "core/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "session/AutoStartCancelButtonController.h"
#include "session/ServerLink.h"
#include "session/SpinnerTween.h"
#include "session/TrainSceneManager.h"
#include "session/UploadMsgController.h"

using platform::GameObject;
using platform::Log;

namespace {

// The name under which TrySendResult starts the reply wait. UploadMsgReceived stops the wait by
// the same name, so it must match the method WaitSendResultResponse.
constexpr const char* kWaitRoutine = "WaitSendResultResponse";
constexpr double kUploadingSpinnerTurn = 2.0;
constexpr int kMessagePopupCount = 3;
// Seconds added to sendTimeoutCnt once a wait has run out: a limit of 20 becomes 30 for the next
// request.
constexpr int kTimeoutGrowth = 10;

}  // namespace

// Any number outside 1 to 4 gives the Korean text. TrySendResult shows this text as the message
// when nothing goes to the server.
std::string TrainSceneManager::ThanksText(int lang) {
    switch (lang) {
        case 1: return "Good Job";
        case 2: return "辛苦了";
        case 3: return "お疲れ様でした。";
        case 4: return "Хорошо поработали.";
        default: return "수고하셨습니다";
    }
}

// Each text starts with a space because it stands between the number and the seconds left: order
// 0, language 1 and 20 seconds give "No. 1 Uploading..20".
std::string TrainSceneManager::UploadingWord(int lang) {
    switch (lang) {
        case 1: return " Uploading..";
        case 2: return " 上传中..";
        case 3: return " 伝送中..";
        case 4: return " Отправка результатов..";
        default: return " 결과 전송 중..";
    }
}

// Turns the result of the last record into recordNote_, which ShowRecordNote later adds to the
// popups. An empty note means there is nothing to tell.
void TrainSceneManager::NoteRecordOutcome() {
    // Cleared before the early returns, so a note from an earlier call can't stay behind when this
    // one has nothing to report.
    recordNote_.clear();
    const DataManager* data = DataManager::instance.get();
    if (!data || !bToServerUpload || !bEegFileUpload || bTesting) return;
    // No localised texts exist for these yet: English on every screen.
    switch (data->LastRecordResult()) {
        case DataManager::RecordResult::None:
        case DataManager::RecordResult::Written:
            return;
        case DataManager::RecordResult::NoSpace:
            recordNote_ = "The EEG record of this training could not be saved: the device storage "
                          "is full. Free some space before the next training.";
            break;
        case DataManager::RecordResult::NotWritable:
            recordNote_ = "The EEG record of this training could not be saved: the app's storage "
                          "cannot be written.";
            break;
        case DataManager::RecordResult::Failed:
            recordNote_ = "The EEG record of this training could not be saved.";
            break;
    }
    Log::Info("StopTrain: the result popups say that the EEG record is not saved");
}

// Adds the note below the popup's own text. It does nothing without a note or a popup, so callers
// need not check either.
void TrainSceneManager::ShowRecordNote(GameObject* popup, const std::string& textName) {
    if (recordNote_.empty() || !popup) return;
    GameObject* go = getChildObject(popup, textName);
    auto* text = go ? go->GetComponent<platform::Text>() : nullptr;
    if (!text) {
        Log::Warning("the result popup has no \"" + textName + "\" for the record note");
        return;
    }
    // A popup can be opened again with its earlier text still in it, as after a second failed
    // upload. The note is then not added twice.
    if (text->text.find(recordNote_) != std::string::npos) return;
    text->SetText(text->text.empty() ? recordNote_ : text->text + "\n" + recordNote_);
}

// True tells TrySendResult that a reply can be waited for; false leads it straight to the fail
// popup, with no countdown.
bool TrainSceneManager::ServerSend() {
    Log::Info("____ServerSend_____");
    ServerLink* link = ServerLink::instance.get();
    if (!link) {
        Log::Warning("ServerSend: no server client; nothing is sent");
        return false;
    }
    return link->SendResult(serverSendOrder, ynGame);
}

// Opens the uploading popup, then takes one of three ways: no server upload, a request with a
// reply wait, or the fail popup at once. A missing uploading popup is only logged, and the result
// is still sent.
void TrainSceneManager::TrySendResult() {
    GameObject* popup = uploadingPopup.get();
    if (popup)
        OpenPopup(popup, false);
    else
        Log::Warning("TrySendResult: this scene has no uploading popup");
    if (popup) {
        GameObject* textObject = getChildObject(popup, "uploadingText");
        // Null when the text is missing; the wait then counts down without a label.
        uploadingText = textObject ? textObject->GetComponent<platform::Text>() : nullptr;
        uploadingSpinner = getChildObject(popup, "uploadingSpinner");
        SpinnerTween::TurnForever(uploadingSpinner.get(), kUploadingSpinnerTurn);
    }
    if (!bToServerUpload) {
        // Takes the path of a successful reply without a wait: multiLogin 0 skips the multi-login
        // popup and msgLength 1 picks the first message popup. UploadMsgReceived lets it through
        // because bToServerUpload is false.
        UploadMsgReceived(true, 1, 0, std::string(), ThanksText(langNum), 0);
        return;
    }
    // One reply wait at a time: a new request starts a new wait.
    StopCoroutine(kWaitRoutine);
    if (ServerSend()) {
        StartCoroutine(kWaitRoutine);
    } else if (GameObject* fail = uploadFailPopup.get()) {
        OpenPopup(fail, false);
        ShowRecordNote(fail, "TitleText");
    } else {
        Log::Warning("TrySendResult: not sent, and this scene has no fail popup");
    }
}

platform::Routine TrainSceneManager::WaitSendResultResponse() {
    // Counts on a copy, so the label can run down to 0 (a limit of 3 shows 3, 2, 1, 0) while
    // sendTimeoutCnt keeps the full limit for the log and the next wait.
    int i = sendTimeoutCnt;
    // Set before the first pause: UploadMsgReceived ignores server replies while this is false.
    bSendingResult = true;
    while (i >= 0) {
        if (platform::Text* text = uploadingText.get())
            text->SetText("No. " + std::to_string(serverSendOrder + 1) + UploadingWord(langNum) +
                          std::to_string(i));
        co_await platform::WaitForSeconds(1);
        --i;
    }
    Log::Info("WaitSendResultResponse: no reply within " + std::to_string(sendTimeoutCnt) + " s");
    // Running out of time takes the same path as a failed reply. bSendingResult is still set here,
    // so the call passes the check at the top of UploadMsgReceived.
    UploadMsgReceived(false, 1, 0, std::string(), std::string(), 0);
    sendTimeoutCnt += kTimeoutGrowth;
}

// Single entry for server replies, the time-out and the result that isn't uploaded. A success ends
// in the multi-login popup or one of the message popups, a failure in the fail popup.
void TrainSceneManager::UploadMsgReceived(bool bSuccess, int msgLength, int msgType,
                                          std::string trainLink, std::string trainMsg,
                                          int multiLogin) {
    // Once a success has been shown bSendingResult is false, so a repeated reply stops here and
    // doesn't open a second popup. Test runs and scenes without upload pass, as they may have no
    // wait.
    if (bToServerUpload && !bSendingResult && !bTesting) {
        Log::Info("UploadMsgReceived: no reply wait is running; ignored");
        return;
    }
    // A pending scene index of 0 or more means a load is already requested, so a popup opened now
    // would belong to a scene on its way out.
    if (platform::Engine::Get().PendingSceneLoad() >= 0) {
        Log::Info("UploadMsgReceived: the scene is being left; ignored");
        return;
    }
    Log::Info("UploadMsgReceived : " + std::to_string(msgLength - 1));
    if (bSuccess) {
        Log::Info("UploadMsgReceived multiLogin : " + std::to_string(multiLogin));
        if (multiLogin != 0) {
            GameObject* multi = multiLoginPopup.get();
            if (!multi) {
                Log::Warning("UploadMsgReceived: a multi-login reply, but this scene has no "
                             "multi-login popup; the reply wait runs on");
                return;
            }
            StopCoroutine(kWaitRoutine);
            // The app must close now: no later reply covers the multi-login popup.
            bSendingResult = false;
            OpenPopup(multi, true);
            return;
        }
        // msgLength counts from 1: 1 to 3 give popups 0 to 2, while 0 or 4 falls back to popup 0
        // so that the message is still shown.
        int index = msgLength - 1;
        if (index < 0 || index >= kMessagePopupCount) {
            Log::Warning("UploadMsgReceived: there is no message popup " + std::to_string(msgLength) +
                         "; the first one shows the message");
            index = 0;
        }
        GameObject* popup = uploadMsgControllers[static_cast<std::size_t>(index)].get();
        // Checked before the wait is stopped, so a countdown still running can end in the failure
        // path instead of leaving the user without an outcome.
        if (!popup) {
            Log::Warning("UploadMsgReceived: this scene has no message popup " +
                         std::to_string(index + 1) + "; the reply wait runs on");
            return;
        }
        StopCoroutine(kWaitRoutine);
        bSendingResult = false;
        // One message popup at a time.
        for (int i = 0; i < kMessagePopupCount; ++i) {
            GameObject* other = uploadMsgControllers[static_cast<std::size_t>(i)].get();
            if (other && other != popup) other->SetActive(false);
        }
        OpenPopup(popup, true);
        auto* controller = popup->GetComponent<UploadMsgController>();
        if (!controller) controller = popup->AddComponent<UploadMsgController>();
        controller->SetMessage(msgType, trainMsg, trainLink, this);
        // Comes after SetMessage has filled the popup, so the note is added to the text the board
        // holds by then.
        ShowRecordNote(popup, "TextBoard");
        return;
    }
    // Failure: the wait ends and bSendingResult stays set, so a late success is still shown.
    StopCoroutine(kWaitRoutine);
    if (GameObject* fail = uploadFailPopup.get()) {
        OpenPopup(fail, false);
        ShowRecordNote(fail, "TitleText");
    } else
        Log::Warning("UploadMsgReceived: the upload failed, and this scene has no fail popup");
}

// Moves a server set on at most once per scene object, however many buttons or countdowns ask for
// it.
void TrainSceneManager::NextTrainFromMessage() {
    if (serverSetAdvanced_) {
        Log::Info("NextTrainFromMessage: the server set has already moved on from this scene");
        return;
    }
    // Set before NextTrainButtonClicked, so a further call made during the move already finds it
    // set.
    serverSetAdvanced_ = true;
    // All message popups are covered, not just the one on show, so that no countdown started
    // earlier runs out during the move.
    for (const auto& ref : uploadMsgControllers) {
        if (GameObject* popup = ref.get())
            for (auto* countdown : popup->GetComponentsInChildren<AutoStartCancelButtonController>(true))
                countdown->StopCountdown();
    }
    NextTrainButtonClicked();
}
