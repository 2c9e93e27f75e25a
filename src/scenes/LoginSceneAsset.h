#pragma once
// The login scene (build index 0): the long-lived app objects (settings store, training record,
// server client), the login form and its links, the login message popup, the blocking box, and
// the update, protocol and device-not-ready popups, with the manager and its Tab/Return keys.
//
// Layout (names the code looks up):
//   DataManager, TrainInfo, ServerConnectManager       kept across scene loads
//   Canvas/HUDPanel
//     VersionText
//     QrvLoginCanvas                                   the QRV edition's decoration
//     XvLoginCanvas/ConnectionText, CenterCodeInputField
//     LoginBox/LoginTitleText, IdLabelText, PasswordLabelText, RememberLabelText,
//              IdInputField, PasswordInputField, RememberToggle, LoginButton, ProtocolButton
//       (the id and password inputs serve both editions; the XV canvas adds the centre code)
//     QuitButton, HomeButton, ManualButton, MemberButton, ManagementButton
//     LoginErrorPopup/ButtonGroup/OkButton, LoginErrorPopup/LoginErrorText
//     PopupPanel/DeviceCheckFailBox/Background, .../Content/MessageText, .../QuitButton
//     PopupPanel/VersionupPopup/DownloadButton
//     PopupPanel/ProtocolPopup/OkButton, CancelButton
//     PopupPanel/DeviceNotReadyPopup/RetryButton, QuitButton
//   LoginSceneManager (with its TabInputController)
class LoginSceneAsset {
public:
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kName = "Login";

    // Builds the scene's object tree (the engine's scene factory).
    static void Build();
};
