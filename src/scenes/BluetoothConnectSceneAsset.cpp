/*
 * Builds the band connection screen and makes sure that the band controller and the band-lost
 * dialog exist. Those two outlive the scene, so each has its own check and is made only when none
 * is found, while the canvas below them is built anew on each call. Small helpers build the
 * permission banner, the permission box and the row template and return their root objects. The
 * manager is created last, when the objects it refers to exist, and the button bindings then route
 * clicks to it. Several parts are found by child position, so the order of creation is part of the
 * layout.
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
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneKit.h"

using platform::GameObject;

namespace {

// Stretched over its parent's whole rect.
void FillParent(GameObject* go) {
    // With the anchors on opposite corners, sizeDelta is what is added to the parent's size, so
    // zero gives exactly the parent's size: 1920 x 1080 inside a 1920 x 1080 parent. The object
    // must already have a RectTransform.
    auto* rt = go->GetComponent<platform::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
}

void BuildBandController() {
    // The run's controller was kept from an earlier scene: it stays the one.
    if (BandController::instance) return;
    // Covers a controller object that exists while the instance pointer is not set. Both the name
    // and the component must match: an object that only shares the name does not count, and a
    // controller is still created.
    if (GameObject* found = GameObject::Find("BandController"); found && found->GetComponent<BandController>()) return;
    GameObject::Create("BandController")->AddComponent<BandController>();
}

GameObject* BuildPermissionBanner(GameObject* hud) {
    // A strip along the top.
    GameObject* banner = SceneKit::Object("PermissionBanner", hud);
    SceneKit::Place(banner, {0, 420}, {1840, 180});
    // Creation order gives the child positions: background 0 and content 1, then icon, title,
    // message and button as 0 to 3 inside the content. A part inserted in between shifts the ones
    // after it.
    platform::Image* back = SceneKit::MakeImage(banner, "Background");
    back->color = SceneKit::kPopupColour;
    FillParent(back->gameObject());
    GameObject* content = SceneKit::Object("Content", banner);
    FillParent(content);
    SceneKit::Place(SceneKit::MakeImage(content, "Icon")->gameObject(), {-840, 0}, {80, 80});
    SceneKit::Place(SceneKit::MakeText(content, "TitleText", "Permissions")->gameObject(), {-300, 40}, {900, 56});
    SceneKit::Place(SceneKit::MakeText(content, "MessageText",
                                       "Bluetooth and location permissions are needed to connect the band.")
                        ->gameObject(),
                    {-200, -35}, {1200, 56});
    SceneKit::Place(SceneKit::MakeButton(content, "OpenButton", "Allow")->gameObject(), {720, 0}, SceneKit::kControlSize);
    return banner;
}

GameObject* BuildPermissionBox(GameObject* hud) {
    // A window over the dimmed screen.
    GameObject* box = SceneKit::Object("PermissionBox", hud);
    FillParent(box);
    // Made before the frame so that it takes child position 0; half opacity leaves the screen
    // behind it visible.
    platform::Image* dim = SceneKit::MakeImage(box, "Dim");
    dim->color = platform::Color(0, 0, 0, 0.5f);
    FillParent(dim->gameObject());
    GameObject* frame = SceneKit::Object("Frame", box);
    SceneKit::Place(frame, {0, 0}, {1300, 760});
    // The colour sits on the frame itself and not on a background child, which keeps the title at
    // position 0 and the message at 1.
    frame->AddComponent<platform::Image>()->color = SceneKit::kPopupColour;
    SceneKit::Place(SceneKit::MakeText(frame, "TitleText", "App permissions")->gameObject(), {0, 310}, {1200, 60});
    SceneKit::Place(SceneKit::MakeText(frame, "MessageText", "The app connects the band over Bluetooth LE.")->gameObject(),
                    {0, 220}, {1200, 60});
    GameObject* footer = SceneKit::Object("Footer", frame);
    SceneKit::Place(footer, {0, -80}, {1200, 520});
    const char* items[3][2] = {{"BluetoothItem", "Bluetooth: find and connect the band"},
                               {"LocationItem", "Location: needed by Android to scan for Bluetooth devices"},
                               {"NoteText", "A refused permission can be granted in the app's settings."}};
    // The lines stand 80 apart, at y 180, 100 and 20, and take child positions 0 to 2, which
    // leaves position 3 for the confirm button.
    for (int i = 0; i < 3; ++i)
        SceneKit::Place(SceneKit::MakeText(footer, items[i][0], items[i][1])->gameObject(),
                        {0, 180.0f - 80.0f * static_cast<float>(i)}, {1200, 60});
    SceneKit::Place(SceneKit::MakeButton(footer, "ConfirmButton", "Confirm")->gameObject(), {0, -160},
                    SceneKit::kControlSize);
    return box;
}

GameObject* BuildRowTemplate(GameObject* parent) {
    GameObject* row = SceneKit::Object("DeviceUnitTemplate", parent, false);
    SceneKit::Place(row, {0, 40}, {840, 80});
    row->AddComponent<platform::Image>();
    row->AddComponent<platform::Button>();
    for (const char* name : {"NameText", "AddressText"}) {
        platform::Text* t = SceneKit::MakeText(row, name);
        t->color = platform::Color::Black();
        // The first letter picks the side: NameText goes to -200 and AddressText to 200. At 400
        // wide each they meet in the middle and leave 20 free at both ends of the 840 wide row.
        // Any further name not starting with N would land on top of the address.
        SceneKit::Place(t->gameObject(), {name[0] == 'N' ? -200.0f : 200.0f, 0}, {400, 60});
    }
    SceneKit::MakeText(row, "RssiText")->gameObject()->SetActive(false);  // kept, never shown
    // Added last, when the row already has its image, its button and its three labels.
    row->AddComponent<ScannedDeviceUnit>();
    return row;
}

}  // namespace

void BluetoothConnectSceneAsset::BuildBandConnectDialog() {
    // Makes repeated calls harmless: Build runs this on each visit, and an app may have called it
    // earlier, but a run keeps one dialog.
    if (BandConnectDialog::instance) return;
    GameObject* root = GameObject::Create("BandConnectDialog");
    // Its canvas is the dialog's popup panel: while the popup on it shows, it covers the screen.
    GameObject* canvas = SceneKit::MakeCanvas("PopupPanel");
    canvas->SetParent(root, false);
    // Its own canvas, above every screen's, so that it takes the touches while it shows; the
    // popup's background covers the whole screen and the two buttons stand side by side.
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    canvas->AddComponent<platform::Canvas>()->sortingOrder = BluetoothConnectSceneAsset::kBandConnectDialogSortingOrder;
    auto* scaler = canvas->GetComponent<platform::CanvasScaler>();
    // The same 1920 x 1080 as the rect size above, so both describe one layout space.
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1.0f;
    GameObject* popup = SceneKit::Object("BandLostPopup", canvas);
    FillParent(popup);
    FillParent(SceneKit::MakeImage(popup, "Background")->gameObject());
    // Child 0 is the background made on the line before; this holds only while nothing is added to
    // the popup ahead of it.
    popup->GetChild(0)->GetComponent<platform::Image>()->color = SceneKit::kPopupColour;
    GameObject* content = SceneKit::Object("Content", popup);
    SceneKit::Place(SceneKit::MakeText(content, "TitleText", "Band disconnected")->gameObject(), {0, 140}, {1200, 60});
    SceneKit::Place(SceneKit::MakeText(content, "MessageText", "The connection to the band was lost.")->gameObject(),
                    {0, 50}, {1200, 60});
    GameObject* row = SceneKit::Object("ButtonRow", content);
    SceneKit::Place(row, {0, -100}, {700, 80});
    // Only the position is set, so the buttons keep the size MakeButton gave them. The connect
    // button must come first, as position 0 of the row, and the quit button second.
    SceneKit::MakeButton(row, "BandSceneButton", "Connect")->GetComponent<platform::RectTransform>()->anchoredPosition = {-160, 0};
    SceneKit::MakeButton(row, "QuitAppButton", "Quit")->GetComponent<platform::RectTransform>()->anchoredPosition = {160, 0};
    // The dialog component goes on the root once the whole tree under it stands.
    root->AddComponent<BandConnectDialog>();
}

void BluetoothConnectSceneAsset::Build() {
    // The long-lived objects: kept from an earlier visit, or made now.
    BuildBandController();
    BuildBandConnectDialog();

    GameObject* canvas = SceneKit::MakeCanvas();
    GameObject* hud = SceneKit::MakeHud(canvas);
    SceneKit::Place(SceneKit::MakeText(hud, "VersionText")->gameObject(), {-840, -515}, {240, 40});
    platform::Text* connectText = SceneKit::MakeText(hud, "ConnectText");
    SceneKit::Place(connectText->gameObject(), {0, 200}, {1400, 60});
    GameObject* toggleObject = SceneKit::Object("BandToggle", hud);
    SceneKit::Place(toggleObject, {0, 80}, {240, 64});
    auto* bandToggle = toggleObject->AddComponent<platform::Toggle>();
    // The switch starts on. Setting it this way raises no onValueChanged, so the starting state is
    // not reported as a change made by the user.
    bandToggle->SetIsOnWithoutNotify(true);
    SceneKit::Place(SceneKit::MakeText(toggleObject, "Label", "Band")->gameObject(), {30, 0}, {180, 60});
    platform::Button* connect = SceneKit::MakeButton(hud, "ConnectButton", "Connect");
    SceneKit::Place(connect->gameObject(), {-170, -60}, SceneKit::kControlSize);
    platform::Button* rescan = SceneKit::MakeButton(hud, "RescanButton", "Rescan");
    SceneKit::Place(rescan->gameObject(), {170, -60}, SceneKit::kControlSize);
    GameObject* loading = SceneKit::MakeSpinner(hud, "LoadingImage");
    SceneKit::Place(loading, {0, -200}, {64, 64});
    loading->AddComponent<LoadingImage>();
    loading->SetActive(false);
    GameObject* banner = BuildPermissionBanner(hud);
    GameObject* box = BuildPermissionBox(hud);

    GameObject* panel = SceneKit::MakePopupPanel(hud);
    GameObject* scan = SceneKit::MakePopup(panel, "ScanPopup", "Bands");
    GameObject* scrollView = SceneKit::Object("DeviceScrollView", scan, false);
    SceneKit::Place(scrollView, {0, 60}, {880, 320});
    auto* scroll = scrollView->AddComponent<platform::ScrollRect>();
    // The inner call makes the viewport and the outer one puts the content object under it. This
    // object serves both as what the scroll view moves and as the manager's container for rows; if
    // the two differed, the rows would not scroll.
    GameObject* container = SceneKit::Object("Content", SceneKit::Object("Viewport", scrollView));
    container->AddComponent<platform::LayoutGroup>()->spacing = 8;
    // The other scroll settings keep their defaults: vertical only, starting at the top.
    scroll->content = container;
    // The template hangs under the popup and not under the list's content, so the layout group
    // does not take it for a row.
    GameObject* rowTemplate = BuildRowTemplate(scan);
    SceneKit::Place(SceneKit::MakeButton(scan, "ScanCancelButton", "Cancel")->gameObject(), {0, -230},
                    SceneKit::kControlSize);
    GameObject* noBand = SceneKit::MakePopup(panel, "NoBandPopup", "Without a band");
    SceneKit::MakeText(noBand, "MessageText", "Train without a band? No brain-wave values are recorded.");
    SceneKit::MakeButton(noBand, "StartTestButton", "Start");
    SceneKit::MakeButton(noBand, "CancelButton", "Cancel");

    // From here on only references are handed over. The buttons are passed as objects, not as
    // Button components, because they are shown and hidden as a whole.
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
    m->_permission_Chackbanner_rect = banner->GetComponent<platform::RectTransform>();
    m->_permission_Box_rect = box->GetComponent<platform::RectTransform>();

    // Button bindings of the public operations.
    SceneKit::BindButton(hud, "ConnectButton", m, [m] { m->ConnectButtonClicked(); });
    SceneKit::BindButton(hud, "RescanButton", m, [m] { m->ScanButtonClicked(); });
    SceneKit::BindButton(scan, "ScanCancelButton", m, [m] { m->ScanCancelButtonClicked(); });
    SceneKit::BindButton(noBand, "StartTestButton", m, [m] { m->StartTest(); });
    // Back from the band-less popup: the connect button again.
    SceneKit::BindButton(noBand, "CancelButton", m, [m] {
        // The popup is closed first, then the screen goes back to its waiting state. Both
        // references are checked before use, so an object that no longer exists is skipped.
        m->ClosePopup();
        if (GameObject* go = m->connectButton.get()) go->SetActive(true);
        if (GameObject* go = m->loadingImage.get()) go->SetActive(false);
    });
}
