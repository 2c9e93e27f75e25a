/*
 * Builds the screen that the training scenes share and connects the part of it that is the same
 * for each. Build creates the canvas, the HUD controls chosen by the options, and the full set of
 * popups, and returns the roots in Parts. A scene adds its own objects to those roots and then its
 * manager. Bind connects the settings and end-of-set buttons to that manager by name, so it needs
 * the finished tree. TakeTouches is a separate step that sets the canvas up with a fixed reference
 * size.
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

// The options decide only about the HUD controls and its backdrop; the popups are built for every
// scene. Names stay the same whichever controls are chosen.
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

    // The HUD's controls and numbers at the edges, so that the middle of the screen is the
    // training's own.
    const struct {
        const char* name;
        platform::Vector2 at, size;
    } places[] = {{"PowerButton", {-860, 480}, {180, 64}},   {"ProtocolText", {-520, 480}, {480, 56}},
                  {"TimePanel", {0, 480}, {300, 64}},        {"CurScoreText", {420, 480}, {300, 56}},
                  {"BestScoreText", {420, 420}, {300, 50}},  {"PauseButton", {860, 480}, {180, 64}},
                  {"ConfigButton", {860, 360}, {180, 64}},   {"StartButton", {0, -420}, {300, 80}},
                  {"TrainMinDropdown", {-300, -420}, {260, 72}}, {"VersionText", {-840, -515}, {240, 40}}};
    // The table names each optional control, built or not, so for one that its option left out the
    // lookup has nothing to find. A new HUD control needs a row here to get its place.
    for (const auto& p : places) SceneKit::Place(BasicObject::getChildObject(hud, p.name), p.at, p.size);
    // The text sits inside TimePanel, so (0, 0) is the centre of the panel, and the equal size
    // makes it fill the panel.
    if (GameObject* time = BasicObject::getChildObject(hud, "TimeText")) SceneKit::Place(time, {0, 0}, {300, 64});
    hud->GetComponent<platform::Image>()->color = SceneKit::kScreenColour;
    // Only the image is switched off. The HUD object stays active, so its controls still show,
    // with the scene visible behind them.
    if (!options.hudBackdrop) hud->GetComponent<platform::Image>()->SetEnabled(false);

    // The popup panel is added after the controls, so as a later sibling it is drawn over them.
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
    // The button exists only if its option was on, so it is looked up before binding.
    if (BasicObject::getChildObject(parts.hud, "ConfigButton"))
        SceneKit::BindButton(parts.hud, "ConfigButton", manager, [manager] { manager->ConfigButtonClicked(); });
    // The search starts at ConfigPopup because DisconnectPopup has a button of the same name,
    // which is not bound here.
    if (GameObject* config = BasicObject::getChildObject(parts.popupPanel, "ConfigPopup"))
        SceneKit::BindButton(config, "ConfigOkButton", manager, [manager] { manager->ConfigOkButtonClicked(); });
    // In a server set each message popup can end the set for today with its complete popup.
    if (GameObject* results = BasicObject::getChildObject(parts.popupPanel, "UploadResultPopup"))
        for (int i = 0; i < results->childCount(); ++i)
            if (BasicObject::getChildObject(results->GetChild(i), "ServerSetCompleteButton"))
                SceneKit::BindButton(results->GetChild(i), "ServerSetCompleteButton", manager,
                                     [manager] { manager->ServerSetComplete(); });
}

// The rectangle and the reference resolution have to agree, so that positions given in the 1920 by
// 1080 layout mean the same to the touch handling and to the scaler. The scaler is fetched and not
// added, so it must already be on the canvas that Build made.
void TrainSceneAsset::TakeTouches(const Parts& parts) {
    parts.canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    parts.canvas->AddComponent<platform::Canvas>();
    auto* scaler = parts.canvas->GetComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;
}
