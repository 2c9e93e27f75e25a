#include "scenes/TrainSceneAsset.h"

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/StandardPopups.h"

using platform::GameObject;

TrainSceneAsset::Parts TrainSceneAsset::Build(const Options& options) {
    Parts parts;
    parts.canvas = SceneKit::MakeCanvas();
    parts.hud = SceneKit::MakeHud(parts.canvas);
    GameObject* hud = parts.hud;

    if (options.powerButton) SceneKit::MakeButton(hud, "PowerButton", "Quit");
    if (options.protocolText) SceneKit::MakeText(hud, "ProtocolText");
    if (options.versionText) SceneKit::MakeText(hud, "VersionText");
    if (options.timeText) {
        // Shown when a training starts.
        GameObject* timePanel = SceneKit::Object("TimePanel", hud, false);
        SceneKit::MakeText(timePanel, "TimeText", "00 : 00");
    }
    if (options.curScoreText) SceneKit::MakeText(hud, "CurScoreText", "0");
    if (options.bestScoreText) SceneKit::MakeText(hud, "BestScoreText", "0");
    if (options.minutesDropdown) SceneKit::MakeDropdown(hud, "TrainMinDropdown");
    if (options.startButton) SceneKit::MakeButton(hud, "StartButton", "Start");
    if (options.pauseButton) SceneKit::MakeButton(hud, "PauseButton", "Pause");
    if (options.configButton) SceneKit::MakeButton(hud, "ConfigButton", "Settings");

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    parts.popupPanel = panel;
    StandardPopups::PausePopup(panel);
    StandardPopups::PausePopupTraining(panel);
    StandardPopups::LoadingPopup(panel);
    StandardPopups::ServerSetCompletePopup(panel);
    StandardPopups::MultiLoginPopup(panel);
    StandardPopups::ConfigPopup(panel);
    StandardPopups::DisconnectPopup(panel);
    StandardPopups::UploadingPopup(panel);
    StandardPopups::UploadFailPopup(panel);
    StandardPopups::UploadResultPopup(panel);
    return parts;
}

void TrainSceneAsset::Bind(const Parts& parts, TrainSceneManager* manager) {
    manager->ding = platform::MakeAsset<platform::AudioClip>("ding");
    if (BasicObject::getChildObject(parts.hud, "ConfigButton"))
        SceneKit::BindButton(parts.hud, "ConfigButton", manager, [manager] { manager->ConfigButtonClicked(); });
    if (GameObject* config = BasicObject::getChildObject(parts.popupPanel, "ConfigPopup"))
        SceneKit::BindButton(config, "ConfigOkButton", manager, [manager] { manager->ConfigOkButtonClicked(); });
}
