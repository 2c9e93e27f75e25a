#pragma once
// The band connection scene (build index 1): the band controller and the band-lost dialog
// (both kept for the run: built here only when the run has none yet), the band switch, the
// connect and rescan buttons, the progress text and busy indicator, the permission banner and
// box, the scan popup with the list and its row template, and the band-less popup.
//
// Layout (names and child positions the code looks up):
//   BandController                                      kept; reused when it exists
//   BandConnectDialog/PopupPanel/BandLostPopup          kept; built once per run
//     BandLostPopup: 0 Background, 1 Content (0 TitleText, 1 MessageText,
//                    2 ButtonRow (0 BandSceneButton, 1 QuitAppButton))
//   Canvas/HUDPanel
//     VersionText, ConnectText, BandToggle, ConnectButton, RescanButton, LoadingImage
//     PermissionBanner: 0 Background, 1 Content (0 Icon, 1 TitleText, 2 MessageText, 3 OpenButton)
//     PermissionBox: 0 Dim, 1 Frame (0 TitleText, 1 MessageText,
//                    2 Footer (0 BluetoothItem, 1 LocationItem, 2 NoteText, 3 ConfirmButton))
//     PopupPanel/ScanPopup: DeviceScrollView/Viewport/Content (the rows), DeviceUnitTemplate,
//                           ScanCancelButton
//     PopupPanel/NoBandPopup: StartTestButton, CancelButton
//   BluetoothConnectManager
class BluetoothConnectSceneAsset {
public:
    static constexpr int kBuildIndex = 1;
    static constexpr const char* kName = "BluetoothConnect";
    // The band-lost dialog's canvas is drawn over (and takes touches before) every screen's.
    static constexpr int kBandConnectDialogSortingOrder = 100;

    // Builds the scene's object tree (the engine's scene factory).
    static void Build();
    // The kept band-lost dialog, when the run has none yet (the scene's factory calls it; an
    // app that wants the dialog before the band scene may call it too).
    static void BuildBandConnectDialog();
};
