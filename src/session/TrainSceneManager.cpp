/*
 * Runs one training from the start button, or a timed start in a server set, to the result
 * hand-off. The start puts phase_ to Running and launches a once-a-second loop that moves the
 * clock, reads the band's score and feeds sums, level counters and the scene's hooks. The clock or
 * a button then calls StopTrain, which fixes the results, and half a second later TrainComplete
 * clears bTraining and passes them to TrySendResult. phase_ guards the end steps against running
 * twice, while bTraining keeps the loop alive, so the two change at different moments.
 */
#include "session/TrainSceneManager.h"

#include <cmath>
#include <cstdio>

#include "core/DataManager.h"
#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "session/BandLink.h"
#include "session/ServerLink.h"

using platform::GameObject;
using platform::Log;

namespace {

void Hide(GameObject* go) {
    if (go) go->SetActive(false);
}

// Null for a missing object, so the HUD lookups in Awake can chain a failed child search straight
// into it and leave the field null.
platform::Text* TextOf(GameObject* go) { return go ? go->GetComponent<platform::Text>() : nullptr; }

}  // namespace

// Invoke, StartCoroutine and their cancelling counterparts find their targets by these strings, so
// a name here must match its uses below exactly.
TrainSceneManager::TrainSceneManager() {
    RegisterMethod("TrainComplete", &TrainSceneManager::TrainComplete);
    RegisterMethod("StopButtonClicked", &TrainSceneManager::StopButtonClicked);
    RegisterMethod("TrySendResult", &TrainSceneManager::TrySendResult);
    RegisterRoutine("WaitSendResultResponse", &TrainSceneManager::WaitSendResultResponse);
    RegisterRoutine("TrainRoutine", &TrainSceneManager::TrainRoutine);
}

// ---------------------------------------------------------------------------------------------
// set-up

void TrainSceneManager::Awake() {
    BasicSceneManager::Awake();
    currentTrainSceneManager = this;
    GameObject* panel = popupPanel.get();
    pausePopupTraining = getChildObject(panel, "PausePopupTraining");
    pausePopup = getChildObject(panel, "PausePopup");

    // Each HUD text is optional; code that writes one later tests it for null first.
    if (GameObject* hud = hudPanel.get()) {
        timeText = TextOf(getChildObject(hud, "TimeText"));
        curScoreText = TextOf(getChildObject(hud, "CurScoreText"));
        bestScoreText = TextOf(getChildObject(hud, "BestScoreText"));
    }
    // The presence of a best-score text alone decides ynGame. The index into bestScores is the
    // scene number relative to SCENE_NUM_DART, so the dart scene reads entry 0 and the scene after
    // it entry 1.
    if (platform::Text* best = bestScoreText.get()) {
        ynGame = "y";
        // Best scores are kept for the five scored games only (dart to memory mole).
        const int entry = GetCurrentSceneIndex() - SCENE_NUM_DART;
        if (entry >= 0 && entry < static_cast<int>(bestScores.size()))
            best->SetText(std::to_string(bestScores[static_cast<std::size_t>(entry)]));
        else
            Log::Warning("set-up: scene " + std::to_string(GetCurrentSceneIndex()) +
                         " has a best-score text but keeps no best score");
    } else {
        ynGame = "n";
    }
    // Assigned only when found, so a panel without this child leaves the present configPopup
    // untouched.
    if (GameObject* config = getChildObject(panel, "ConfigPopup")) configPopup = config;

    // The upload popups are looked up only in scenes that have the training pause popup; elsewhere
    // these fields are not set here.
    if (GameObject* popup = pausePopupTraining.get()) {
        WireButton(popup, "ExitButton", [this] { GotoMenu(); });
        WireButton(popup, "ContinueButton", [this] {
            ClosePopup();
            PostContinueBottonClicked();
        });
        WireButton(popup, "RestartButton", [this] { ReloadScene(); });
        WireButton(popup, "StopButton", [this] {
            ClosePopup();
            StopTrain();
        });
        uploadingPopup = getChildObject(panel, "UploadingPopup");
        uploadFailPopup = getChildObject(panel, "UploadFailPopup");
        if (GameObject* fail = uploadFailPopup.get()) {
            WireButton(fail, "ResendButton", [this] { TrySendResult(); });
            WireButton(fail, "SendCancelButton", [this] { GotoMenu(); });
        }
        if (GameObject* results = getChildObject(panel, "UploadResultPopup")) {
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string name = "MsgPopup" + std::to_string(i + 1);
                uploadMsgControllers[i] = getChildObject(results, name);
                if (!uploadMsgControllers[i]) Log::Warning("set-up: no \"" + name + "\" in the upload result popup");
            }
            // Only three message popups exist for the four slots, so the last slot is kept empty.
            uploadMsgControllers[3] = nullptr;
        }
    }
    WirePausePopup();
}

bool TrainSceneManager::BasicInit() {
    const bool result = BaseInit();
    // The saved minutes are loaded before SetDropdownInfo below.
    if (DataManager::instance) LoadSavedTrainMin();
    if (bServerSetTraining) {
        if (trainMinDropdown) trainMinDropdown->gameObject()->SetActive(false);
        if (GameObject* start = startButton.get()) {
            start->SetActive(false);
            // In a server set nobody presses start: the button is hidden and the start runs by
            // name after 2 seconds. The breath scene starts through its own method instead of
            // StartButtonClicked.
            Invoke(GetCurrentSceneIndex() == SCENE_NUM_BREATH ? "StartBreathTrain" : "StartButtonClicked", 2.0);
        }
    } else {
        SetDropdownInfo();
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// starting

int TrainSceneManager::StartTrainSec() {
    if (bServerSetTraining) {
        const int entry = curServerSetTrainingOrder;
        const int order = (entry >= 0 && entry < static_cast<int>(trainingTime.size()))
                              ? trainingTime[static_cast<std::size_t>(entry)]
                              : -1;
        // Index 0 gives 300 s and index 3 gives 1200 s. An entry out of range yields -1, fails
        // this test and falls through to the scene's own length.
        if (IsTrainMinOrder(order)) {
            Log::Info("TimeSET---------------");
            return 300 * order + 300;
        }
        Log::Warning("server set entry " + std::to_string(entry) + " has no minutes index in 0..3 (" +
                     std::to_string(order) + "); the scene's own length is used");
    }
    if (trainMinDropdown) return 300 * SavedTrainMinOrder() + 300;
    return 600;
}

void TrainSceneManager::PrepareTrain(int curProgLevel) {
    TrainInfo* info = TrainInfo::instance.get();
    if (!info) Log::Warning("PrepareTrain: no training record; the training runs without one");
    // A new training: its own end step, and no completion left over from the last one.
    phase_ = TrainPhase::Running;
    // StopTrain schedules TrainComplete half a second ahead. Restarting within that time without
    // this cancel would let the old call complete the new training.
    CancelInvoke("TrainComplete");

    // A missing band is only reported here; the method goes on and the training still starts.
    if (!(info && info->bBandConnected) && !bTesting) BluetoothConnectFail();
    if (bEegFileUpload && !bTesting) {
        if (BandLink* band = Band())
            band->StartTrain();
        else
            Log::Warning("PrepareTrain: no band link; no EEG is recorded");
    }
    bTraining = true;
    if (info) info->ClearMentalPoints();
    // Cleared at every start, so that the percent score never counts an earlier training.
    iActualTrainSec = 0;
    if (platform::Text* text = timeText.get()) {
        if (GameObject* parent = text->gameObject()->parent()) parent->SetActive(true);
        // The starting value is set together with the clock text: 0 when counting up, otherwise
        // the full length to count down.
        iTrainSec = bCountUp ? 0 : StartTrainSec();
        WriteTimeText();
    }
    sumBrainScore = 0;
    percentBrainScore = 0;
    if (trainMinDropdown) trainMinDropdown->gameObject()->SetActive(false);
    Hide(startButton.get());
    if (info) info->StartTrain(trainName, curProgLevel);
    gameScore = 0;
}

void TrainSceneManager::StartButtonClicked() {
    PreStartTrain();
    ReadyTrainStart();
    PostStartTrain();
}

void TrainSceneManager::ReadyTrainStart() {
    PrepareTrain(0);
    StartTrain();
    // Set again after the StartTrain hook, because TrainRoutine ends at once if it finds the flag
    // false.
    bTraining = true;
    Hide(startButton.get());
    Hide(GameObject::Find("ConfigButton"));
    // One loop per scene: a new start replaces the loop of the last training.
    StopCoroutine("TrainRoutine");
    StartCoroutine("TrainRoutine");
}

platform::Routine TrainSceneManager::TrainRoutine() {
    relaxCnt = 0;
    while (bTraining) {
        // The wait comes first, so the first tick falls one second after the start. The flag is
        // tested before the wait and not after it, so a tick already waiting when bTraining is
        // cleared still runs once.
        co_await platform::WaitForSeconds(1);
        TrainTick();
    }
}

void TrainSceneManager::TrainTick() {
    // The clock moves before the score is read. When this step brings a countdown to 0, StopTrain
    // runs inside it, and the rest of the tick already sees phase_ as Ended.
    CountTime(1);
    curBrainScore = GetCurScore();
    // The end step fixes the sum that is uploaded and reported, beside the percent score of the
    // same seconds: a tick that runs on after it counts its second but adds nothing to the sum.
    if (phase_ == TrainPhase::Running) sumBrainScore += curBrainScore;
    TrainInfo* info = TrainInfo::instance.get();
    if (info) info->AddMentalPoints(GetCurMentalState());
    InformCurScore();
    if (curBrainScore > 0) {
        if (audioSource && ding) audioSource->PlayOneShot(ding);
        if (info) {
            // The fraction is cut off: 3.9 counts as level 3. A score of 0.5 plays the sound but
            // raises no counter, as does 6 or more.
            switch (static_cast<int>(std::trunc(curBrainScore))) {
                case 1: ++info->nf_level_1; break;
                case 2: ++info->nf_level_2; break;
                case 3: ++info->nf_level_3; break;
                case 4: ++info->nf_level_4; break;
                case 5: ++info->nf_level_5; break;
                default: break;
            }
        }
    }
    AddActualTrainSec();
}

double TrainSceneManager::GetCurScore() {
    if (bTesting) return 0;
    BandLink* band = Band();
    return band ? band->curScore : 0;
}

// ---------------------------------------------------------------------------------------------
// clock

std::string TrainSceneManager::TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // 754 seconds give "12 : 34" and 3725 give "01 : 02 : 05".
    if (seconds < 3600)
        std::snprintf(buf, sizeof buf, "%02d : %02d", seconds % 3600 / 60, seconds % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buf;
}

void TrainSceneManager::WriteTimeText() {
    if (platform::Text* text = timeText.get()) text->SetText(TimeText(iTrainSec));
}

void TrainSceneManager::CountTime(int val) {
    if (bCountUp) {
        iTrainSec += val;
        WriteTimeText();
        return;
    }
    iTrainSec -= val;
    // Ticks after the end take the value below 0; returning here leaves the text at zero and keeps
    // the end step from being called again.
    if (iTrainSec < 0) return;
    if (iTrainSec == 0 && bTraining) StopTrain();
    WriteTimeText();
}

// ---------------------------------------------------------------------------------------------
// stopping

void TrainSceneManager::StopButtonClicked() {
    ClosePopup();
    StopTrain();
}

void TrainSceneManager::StopTrain() {
    if (phase_ != TrainPhase::Running) {
        Log::Info(phase_ == TrainPhase::Idle ? "StopTrain: no training is running"
                                             : "StopTrain: this training has already ended");
        return;
    }
    // Set before anything else, so that a second call during the half second before TrainComplete
    // is turned away above.
    phase_ = TrainPhase::Ended;
    serverSendOrder = 0;
    if (!bTesting) {
        // The final rates are worked out before GetRoc reads them for the record below.
        if (BandLink* band = Band())
            band->ProcessFinalROC();
        else
            Log::Warning("StopTrain: no band link; the rates of change read 0");
    }
    percentBrainScore = GetPercentScore();
    if (bToServerUpload) {
        TrainInfo* info = TrainInfo::instance.get();
        if (info) info->StopTrain();
        if (bEegFileUpload && !bTesting) {
            if (BandLink* band = Band()) band->StopTrain();
        }
        if (info) {
            // The first argument of GetRoc is the channel, 1 for the L fields and 2 for the R
            // fields. The second selects the band and does not run in sequence, so take the number
            // from the matching line when adding one.
            info->delta_roc_L = NumberFormat::N2(GetRoc(1, 0));
            info->delta_roc_R = NumberFormat::N2(GetRoc(2, 0));
            info->theta_roc_L = NumberFormat::N2(GetRoc(1, 1));
            info->theta_roc_R = NumberFormat::N2(GetRoc(2, 1));
            info->alpha_roc_L = NumberFormat::N2(GetRoc(1, 11));
            info->alpha_roc_R = NumberFormat::N2(GetRoc(2, 11));
            info->SMR_roc_L = NumberFormat::N2(GetRoc(1, 4));
            info->SMR_roc_R = NumberFormat::N2(GetRoc(2, 4));
            info->LoBeta_roc_L = NumberFormat::N2(GetRoc(1, 5));
            info->LoBeta_roc_R = NumberFormat::N2(GetRoc(2, 5));
            info->HiBeta_roc_L = NumberFormat::N2(GetRoc(1, 7));
            info->HiBeta_roc_R = NumberFormat::N2(GetRoc(2, 7));
            info->sumScoreStr = NumberFormat::N2(sumBrainScore);
            info->perScoreStr = NumberFormat::N2(percentBrainScore);
            info->gameScoreStr = NumberFormat::Plain(gameScore);
        } else {
            Log::Warning("StopTrain: no training record; the result is not kept");
        }
    }
    NoteRecordOutcome();
    // The record is filled by now, so the upload that TrainComplete starts finds the finished
    // values. bTraining stays true until then.
    Invoke("TrainComplete", 0.5);
}

void TrainSceneManager::TrainComplete() {
    if (phase_ == TrainPhase::Completed) {
        Log::Info("TrainComplete: this training has already completed");
        return;
    }
    phase_ = TrainPhase::Completed;
    // Drops the scheduled call when this method is reached directly first.
    CancelInvoke("TrainComplete");
    bTraining = false;
    // The scene's hook runs before the upload starts, with bTraining already false.
    PostTrainComplete();
    TrySendResult();
}

void TrainSceneManager::AddScore(int added) {
    gameScore += added;
    // With 5 points, adding -8 gives 0, not -3, and a later gain counts up from 0.
    if (gameScore < 0) gameScore = 0;
    if (platform::Text* text = curScoreText.get()) text->SetText(NumberFormat::Plain(gameScore));
}

void TrainSceneManager::StopSound() {
    if (audioSource) audioSource->Stop();
}
