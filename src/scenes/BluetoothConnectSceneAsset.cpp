/*
 * Builds the screen for connecting a band, together with two objects meant to outlast it: the band
 * controller and the dialog for a lost connection. Those two are made first, each behind a check
 * that keeps a later visit from adding a second one. The screen's widgets and popups follow, then
 * the manager that refers to them, and last the button bindings that call the manager. The helpers
 * for the banner, the box and the row return the root of what they build, so that Build can pass
 * it on.
 */
#include "scenes/BluetoothConnectSceneAsset.h"

#include "band/BandConnectDialog.h"
#include "band/BandController.h"
#include "band/BluetoothConnectManager.h"
#include "band/ScannedDeviceUnit.h"
#include "core/LoadingImage.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneKit.h"

using platform::GameObject;

namespace {

void BuildBandController() {
    // The run's controller was kept from an earlier scene: it stays the one.
    if (BandController::instance) return;
    // Covers a controller object that exists while the instance is not set. An object of that name
    // without the component does not count, and a new one is made.
    if (GameObject* found = GameObject::Find("BandController"); found && found->GetComponent<BandController>()) return;
    GameObject::Create("BandController")->AddComponent<BandController>();
}

GameObject* BuildPermissionBanner(GameObject* hud) {
    GameObject* banner = SceneKit::Object("PermissionBanner", hud);
    SceneKit::MakeImage(banner, "Background");
    GameObject* content = SceneKit::Object("Content", banner);
    SceneKit::MakeImage(content, "Icon");
    SceneKit::MakeText(content, "TitleText", "Permissions");
    SceneKit::MakeText(content, "MessageText", "Bluetooth and location permissions are needed to connect the band.");
    SceneKit::MakeButton(content, "OpenButton", "Allow");
    return banner;
}

GameObject* BuildPermissionBox(GameObject* hud) {
    GameObject* box = SceneKit::Object("PermissionBox", hud);
    SceneKit::MakeImage(box, "Dim");
    GameObject* frame = SceneKit::Object("Frame", box);
    frame->AddComponent<platform::Image>();
    SceneKit::MakeText(frame, "TitleText", "App permissions");
    SceneKit::MakeText(frame, "MessageText", "The app connects the band over Bluetooth LE.");
    GameObject* footer = SceneKit::Object("Footer", frame);
    SceneKit::MakeText(footer, "BluetoothItem", "Bluetooth: find and connect the band");
    SceneKit::MakeText(footer, "LocationItem", "Location: needed by Android to scan for Bluetooth devices");
    SceneKit::MakeText(footer, "NoteText", "A refused permission can be granted in the app's settings.");
    SceneKit::MakeButton(footer, "ConfirmButton", "Confirm");
    return box;
}

GameObject* BuildRowTemplate(GameObject* parent) {
    GameObject* row = SceneKit::Object("DeviceUnitTemplate", parent, false);
    row->AddComponent<platform::Image>();
    // The button sits on the row itself, so the row as a whole answers the tap.
    row->AddComponent<platform::Button>();
    SceneKit::MakeText(row, "NameText");
    SceneKit::MakeText(row, "AddressText");
    SceneKit::MakeText(row, "RssiText")->gameObject()->SetActive(false);  // kept, never shown
    // Added last, when the button and the three texts it works beside are in place.
    row->AddComponent<ScannedDeviceUnit>();
    return row;
}

// Stretched over its parent's whole rect.
void FillParent(GameObject* go) {
    auto* rt = go->GetComponent<platform::RectTransform>();
    // The anchors tie the corners to the parent's, and sizeDelta is added to that size. With zero,
    // a 1920 x 1080 parent gives 1920 x 1080; the default of 100 x 100 would give 2020 x 1180. The
    // object must already have a RectTransform.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
}

}  // namespace

void BluetoothConnectSceneAsset::BuildBandConnectDialog() {
    // One dialog at a time: while the instance is set, a further call does nothing.
    if (BandConnectDialog::instance) return;
    GameObject* root = GameObject::Create("BandConnectDialog");
    GameObject* canvas = SceneKit::MakeCanvas("BandConnectDialogCanvas");
    // The canvas is made on its own and then moved under the root, so it stays and goes with the
    // dialog.
    canvas->SetParent(root, false);
    // Its own canvas, above every screen's, so that it takes the touches while it shows; the
    // popup's background covers the whole screen and the two buttons stand side by side.
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    canvas->AddComponent<platform::Canvas>()->sortingOrder = BluetoothConnectSceneAsset::kBandConnectDialogSortingOrder;
    // The scaler has to come with MakeCanvas, unlike the Canvas component, which is added above.
    auto* scaler = canvas->GetComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // 1 scales by height alone: a 2400 x 1080 screen keeps scale 1 and only gains room at the
    // sides.
    scaler->matchWidthOrHeight = 1.0f;
    GameObject* popup = SceneKit::Object("BandLostPopup", canvas);
    FillParent(popup);
    FillParent(SceneKit::MakeImage(popup, "Background")->gameObject());
    GameObject* content = SceneKit::Object("Content", popup);
    SceneKit::MakeText(content, "TitleText", "Band disconnected");
    SceneKit::MakeText(content, "MessageText", "The connection to the band was lost.");
    GameObject* row = SceneKit::Object("ButtonRow", content);
    // The two buttons are placed 160 to either side, 320 apart, so buttons wider than 320 would
    // overlap.
    SceneKit::MakeButton(row, "BandSceneButton", "Connect")->GetComponent<platform::RectTransform>()->anchoredPosition = {-160, 0};
    SceneKit::MakeButton(row, "QuitAppButton", "Quit")->GetComponent<platform::RectTransform>()->anchoredPosition = {160, 0};
    // The component goes on when the tree below it is complete, so whatever it looks up as it
    // starts is there.
    root->AddComponent<BandConnectDialog>();
}

void BluetoothConnectSceneAsset::Build() {
    // The long-lived objects: kept from an earlier visit, or made now.
    BuildBandController();
    BuildBandConnectDialog();

    GameObject* canvas = SceneKit::MakeCanvas();
    GameObject* hud = SceneKit::MakeHud(canvas);
    SceneKit::MakeText(hud, "VersionText");
    platform::Text* connectText = SceneKit::MakeText(hud, "ConnectText");
    GameObject* toggleObject = SceneKit::Object("BandToggle", hud);
    auto* bandToggle = toggleObject->AddComponent<platform::Toggle>();
    // Using a band is the starting choice. It is set silently, as building the scene is not a
    // user's change.
    bandToggle->SetIsOnWithoutNotify(true);
    SceneKit::MakeText(toggleObject, "Label", "Band");
    platform::Button* connect = SceneKit::MakeButton(hud, "ConnectButton", "Connect");
    platform::Button* rescan = SceneKit::MakeButton(hud, "RescanButton", "Rescan");
    GameObject* loading = SceneKit::MakeSpinner(hud, "LoadingImage");
    loading->AddComponent<LoadingImage>();
    // Hidden only after its component is added. The manager gets the object below, and the cancel
    // binding hides it again.
    loading->SetActive(false);
    GameObject* banner = BuildPermissionBanner(hud);
    GameObject* box = BuildPermissionBox(hud);

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    GameObject* scan = SceneKit::MakePopup(panel, "ScanPopup", "Bands");
    GameObject* scrollView = SceneKit::Object("DeviceScrollView", scan, false);
    auto* scroll = scrollView->AddComponent<platform::ScrollRect>();
    GameObject* container = SceneKit::Object("Content", SceneKit::Object("Viewport", scrollView));
    // The scroll view and the manager's contentContainer must name this same object, or rows would
    // be added outside the part that scrolls.
    scroll->content = container;
    // The template hangs under the popup and not in the scroll content, so emptying the list does
    // not take the template with it.
    GameObject* rowTemplate = BuildRowTemplate(scan);
    SceneKit::MakeButton(scan, "ScanCancelButton", "Cancel");
    GameObject* noBand = SceneKit::MakePopup(panel, "NoBandPopup", "Without a band");
    SceneKit::MakeText(noBand, "MessageText", "Train without a band? No brain-wave values are recorded.");
    SceneKit::MakeButton(noBand, "StartTestButton", "Start");
    SceneKit::MakeButton(noBand, "CancelButton", "Cancel");

    // Made after the widgets, since its fields refer to them, and before the bindings, since they
    // capture it.
    auto* m = SceneKit::MakeManager<BluetoothConnectManager>("BluetoothConnectManager");
    m->connectText = connectText;
    m->connectButton = connect->gameObject();
    m->deviceScrollView = scrollView;
    m->deviceUnitTemplate = rowTemplate;
    m->NoBandPopup = noBand;
    m->contentContainer = container;
    m->bandToggle = bandToggle;
    m->scanPopup = scan;
    m->rescanButton = rescan->gameObject();
    m->loadingImage = loading;
    // The banner and the box are handed over as rects, so SceneKit::Object has to give its objects
    // a RectTransform; FillParent relies on the same.
    m->_permission_Chackbanner_rect = banner->GetComponent<platform::RectTransform>();
    m->_permission_Box_rect = box->GetComponent<platform::RectTransform>();

    // Button bindings of the public operations.
    SceneKit::BindButton(hud, "ConnectButton", m, [m] { m->ConnectButtonClicked(); });
    SceneKit::BindButton(hud, "RescanButton", m, [m] { m->ScanButtonClicked(); });
    SceneKit::BindButton(scan, "ScanCancelButton", m, [m] { m->ScanCancelButtonClicked(); });
    SceneKit::BindButton(noBand, "StartTestButton", m, [m] { m->StartTest(); });
    // Back from the band-less popup: the connect button again.
    SceneKit::BindButton(noBand, "CancelButton", m, [m] {
        // Closes the popup, then brings the screen back to its idle look. Each reference is tested
        // because it may be null by the time the button is tapped.
        m->ClosePopup();
        if (GameObject* go = m->connectButton.get()) go->SetActive(true);
        if (GameObject* go = m->loadingImage.get()) go->SetActive(false);
    });
}
