/*
 * Builds the canvas, HUD and popups a training scene starts from, and connects them to its
 * manager. A scene calls Build, adds its own objects and then calls AddManager, which runs Bind on
 * the new manager. TakeTouches is a separate step on the same Parts, for scenes whose play area
 * lies behind the HUD. Since options can leave HUD controls out, later steps find them by name and
 * skip the absent ones.
 */
#include "scenes/TrainSceneAsset.h"

#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
    // The options touch only the HUD: every scene gets all of these popups.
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
    // The button is off by default, and binding is skipped when it was not built.
    if (BasicObject::getChildObject(parts.hud, "ConfigButton"))
        SceneKit::BindButton(parts.hud, "ConfigButton", manager, [manager] { manager->ConfigButtonClicked(); });
    // The search starts at ConfigPopup because DisconnectPopup has a ConfigOkButton too; starting
    // at the panel could bind the wrong one.
    if (GameObject* config = BasicObject::getChildObject(parts.popupPanel, "ConfigPopup"))
        SceneKit::BindButton(config, "ConfigOkButton", manager, [manager] { manager->ConfigOkButtonClicked(); });
}

void TrainSceneAsset::TakeTouches(const Parts& parts) {
    parts.canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    // Each call adds a Canvas component, so a layout should go through here once. The scaler and
    // RectTransform are expected to be there already.
    parts.canvas->AddComponent<platform::Canvas>();
    auto* scaler = parts.canvas->GetComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;
    // Only the backdrop stops taking touches; the buttons on the HUD keep theirs.
    if (auto* backdrop = parts.hud->GetComponent<platform::Image>()) backdrop->raycastTarget = false;
    // The HUD's controls go to the edges, so that the middle of the screen is the play area's.
    const std::pair<const char*, platform::Vector2> places[] = {
        {"PowerButton", {-860, 480}}, {"PauseButton", {860, 480}},       {"ConfigButton", {860, 360}},
        {"StartButton", {0, -420}},   {"TrainMinDropdown", {-300, -420}}};
    // Positions count from the centre of the 1920 x 1080 layout: PowerButton at (-860, 480) is 960
    // - 860 = 100 units from the left edge and 540 - 480 = 60 from the top.
    for (const auto& [name, at] : places)
        if (GameObject* go = BasicObject::getChildObject(parts.hud, name))
            if (auto* rt = go->GetComponent<platform::RectTransform>()) rt->anchoredPosition = at;
}
