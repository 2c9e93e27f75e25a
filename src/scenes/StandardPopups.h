#pragma once
// The popups the scene base and the training base look up under "PopupPanel", with the
// children they wire by name. Each builder adds one hidden window tagged "PopupWindow".
#include "platform/engine/GameObject.h"

class StandardPopups {
public:
    // "PausePopup": "ExitButton", "ContinueButton", "RestartButton", "NextServerSetButton".
    static platform::GameObject* PausePopup(platform::GameObject* panel);
    // "PausePopupTraining": "ExitButton", "ContinueButton", "RestartButton", "StopButton".
    static platform::GameObject* PausePopupTraining(platform::GameObject* panel);
    // "LoadingPopup" with its "LoadingSpinner".
    static platform::GameObject* LoadingPopup(platform::GameObject* panel);
    // "ServerSetCompletePopup" with "ExitButton".
    static platform::GameObject* ServerSetCompletePopup(platform::GameObject* panel);
    // "MultiLoginPopup" with "ExitButton".
    static platform::GameObject* MultiLoginPopup(platform::GameObject* panel);
    // "ConfigPopup" with "ConfigOkButton" (bound by the scene to ConfigOkButtonClicked).
    static platform::GameObject* ConfigPopup(platform::GameObject* panel);
    // "DisconnectPopup" with "ConfigOkButton" (to the band connection scene).
    static platform::GameObject* DisconnectPopup(platform::GameObject* panel);
    // "UploadingPopup" with "uploadingText" and "uploadingSpinner".
    static platform::GameObject* UploadingPopup(platform::GameObject* panel);
    // "UploadFailPopup" with "ResendButton" and "SendCancelButton".
    static platform::GameObject* UploadFailPopup(platform::GameObject* panel);
    // "UploadResultPopup": the group of the three message popups "MsgPopup1" .. "MsgPopup3".
    static platform::GameObject* UploadResultPopup(platform::GameObject* panel);
    // One message popup: "TextBoard"; "ButtonNorm" with a "MsgOkButton"; "ButtonLink" with a
    // "MsgLinkButton" and a "MsgOkButton"; "TrainReportButton"; "NextServerSetButtonBG" with a
    // "ServerSetCompleteButton" (bound by the scene to ServerSetComplete), and
    // "NextServerSetButton"; "AutoStartCancelButton" with "AutoStartCnt" and "Spinner". Each
    // "MsgOkButton" has two faces as its first two children: outside and inside a server set.
    static platform::GameObject* MessagePopup(platform::GameObject* parent, int number);
};
