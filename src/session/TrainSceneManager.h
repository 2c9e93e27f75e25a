#pragma once
// The base of every training scene's manager: the training HUD and popups, the start (by the
// start button, or by itself in a server set), the once-a-second loop that reads the band's
// score and feeds the sums, the level counters and the game, the training clock, the stop, and
// the end step that hands the result values to the training record before the upload.
//
// The end step runs once per training: a second StopTrain of the same training does nothing;
// PrepareTrain starts a new training.
#include <array>
#include <string>

#include "session/BasicSceneManager.h"

class TrainSceneManager : public BasicSceneManager {
public:
    TrainSceneManager();

    // ---- virtual hooks, in slot order ----
    virtual void IntroFinished() {}
    virtual void BallHit() {}
    virtual void BallInHole() {}
    virtual void BallHitSound() {}
    virtual void AfterSwing() {}
    virtual void CheckPuttFail() {}
    virtual void StartCameraFollow() {}
    virtual void RoundFail() {}

protected:
    // Every tick, once curBrainScore holds the new score.
    virtual void InformCurScore() {}
    virtual void PreStartTrain() {}
    virtual void PostStartTrain() {}
    virtual void StartTrain() {}

public:
    virtual void VideoPlayComplete() {}

protected:
    // The end step. An override that ends a game's own play calls this one last.
    virtual void StopTrain();
    virtual void PostTrainComplete() {}
    virtual void StopSound();
    virtual bool IsCorrectQuest() { return bCorrectQuest; }
    virtual void CheckAnswer(bool bCheckByMachine) { (void)bCheckByMachine; }

public:
    // ---- set-up ----
    // Runs the scene base's set-up first.
    void Awake() override;

    // ---- starting and stopping ----
    // PreStartTrain, ReadyTrainStart, PostStartTrain.
    void StartButtonClicked() override;
    // PrepareTrain(0), the StartTrain hook, the loop.
    void ReadyTrainStart();
    // ClosePopup, then the StopTrain hook.
    void StopButtonClicked();
    // Clears bTraining, runs PostTrainComplete, then hands the result on (once per training).
    void TrainComplete();
    // Game points; the total never drops below 0.
    void AddScore(int added);

    // ---- result hand-off (bodies in TrainSceneManagerUpload.cpp) ----
    // Shows the uploading popup with its spinner and sends the result, starting the reply wait
    // "WaitSendResultResponse"; offline, the fail popup. Without upload (bToServerUpload off),
    // the thank-you message at once.
    void TrySendResult();
    // Logs "____ServerSend_____" and asks the server client to upload; false without one or
    // when the device is offline.
    bool ServerSend();
    // The outcome of an upload: from the server client's reply handler, the reply wait's
    // time-out, or TrySendResult without upload. While uploading, a call with no reply wait
    // started (outside band-less mode) is stale and ignored. Success opens message popup
    // msgLength (1 to 3; any other number the first) holding the clock, or with multiLogin the
    // multi-login popup; failure ends the wait and opens the fail popup.
    void UploadMsgReceived(bool bSuccess, int msgLength, int msgType, std::string trainLink,
                           std::string trainMsg, int multiLogin);
    // The next server-set training, asked by a message popup (its next button or its
    // auto-start): the scene moves on at most once, and the countdowns stop.
    void NextTrainFromMessage();
    // The thank-you text of a training without upload, and the uploading word of the reply
    // wait, by language number (Korean for any number but 1 to 4).
    static std::string ThanksText(int lang);
    static std::string UploadingWord(int lang);

    // ---- fields ----
    platform::Ref<platform::GameObject> uploadingPopup;
    platform::Ref<platform::GameObject> uploadingSpinner;
    platform::Ref<platform::GameObject> uploadFailPopup;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> curScoreText;
    platform::Ref<platform::Text> bestScoreText;
    std::string ynGame = "n";
    int relaxCnt = 0;
    std::array<platform::Ref<platform::GameObject>, 4> uploadMsgControllers;
    double curBrainScore = 0;
    bool bSendingResult = false;
    int sendTimeoutCnt = 60;
    int serverSendOrder = 0;
    bool bCorrectQuest = false;

    // The clock text of a number of seconds: "MM : SS", from an hour on "HH : MM : SS".
    static std::string TimeText(int seconds);

    // Where the current training stands.
    enum class TrainPhase { Idle, Running, Ended, Completed };
    TrainPhase trainPhase() const { return phase_; }

protected:
    // First-frame set-up of a training scene, after it has set trainName; returns true.
    bool BasicInit();
    // Starts a new training: record, clock, sums, HUD.
    void PrepareTrain(int curProgLevel);
    // Steps the training clock by `val` seconds; a countdown reaching 0 runs the end step.
    void CountTime(int val);
    // The band's score of the latest second, 0 in band-less mode or without a band link.
    double GetCurScore();

    platform::Routine TrainRoutine();
    void TrainTick();
    void WriteTimeText();

    // The reply wait: counts sendTimeoutCnt down to 0 once a second in the uploading text,
    // then reports a time-out and makes the next wait 10 s longer.
    platform::Routine WaitSendResultResponse();

    // ---- answer handling of question tasks (bodies in TrainSceneManagerAnswers.cpp) ----
    // The question tasks show one question at a time and open an answer window for it
    // (bWaitingAnswer); each answer counts one set and shows the O or X mark, and after the
    // last set the task's question loop "QuestRoutine" stops while the training runs on.
public:
    // The O button: while a window is open, an answer that is right when O is the right one.
    void OButtonClicked();
    // The X button: while a window is open, an answer that is right when O is the wrong one.
    void XButtonClicked();
    // A check button: CheckAnswer(false).
    void CheckButtonClicked();
    // A training is running (BasicObject::bTraining).
    bool GetbTraining() const;

    // An answer window is open; the answer buttons act only while it is set.
    bool bWaitingAnswer = false;
    // The right and wrong marks and the task's group of answer buttons (set in the scene).
    platform::Ref<platform::GameObject> oMark;
    platform::Ref<platform::GameObject> xMark;
    platform::Ref<platform::GameObject> checkButtons;
    // Sets (questions) still to answer in this training, and the text that shows them.
    int leftSetCnt = 0;
    platform::Ref<platform::Text> leftSetText;
    // The task's own values: sets chosen, window in seconds, 0.1-s polls in one window, the
    // level (chest quiz) and the grid size (d2 grid).
    int SetCnt = 0;
    float showTerm = 0;
    int showLoopCnt = 0;
    int gameLevel = 0;
    int iBlockCnt = 0;

protected:
    // One answer to the open question: one set fewer, the window closed, the mark.
    void Answered(bool bCorAns);
    // The O (right) or X (wrong) mark; after the last set the count shows 0 and the task's
    // "QuestRoutine" stops.
    void ShowOXMark(bool isCorrect);
    // leftSetText shows leftSetCnt.
    void WriteLeftSet();
    // The task's question loop "QuestRoutine" from its start, with no window open; and its end,
    // after which no answer counts.
    void RestartQuestRoutine();
    void StopQuestRoutine();

private:
    // The training length at the start: server-set entry, saved minutes, or 600 s.
    int StartTrainSec();

    TrainPhase phase_ = TrainPhase::Idle;
    // A message popup has moved the server set on from this scene.
    bool serverSetAdvanced_ = false;
    // What the result popups add when this training's EEG record could not be saved (set at the
    // end step from the settings store's outcome of the record; empty when saved or none made).
    std::string recordNote_;
    void NoteRecordOutcome();
    // Adds the record note to the text child `textName` of a result popup.
    void ShowRecordNote(platform::GameObject* popup, const std::string& textName);
};
