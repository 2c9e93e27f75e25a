/*
 * Shows a popup when the band connection fails and offers two ways on: go to the band scene or
 * quit the app. One instance is kept across scene loads; a later copy removes itself in Awake and
 * never subscribes. Awake finds the popup and its buttons by child position, and OnEnable and
 * OnDisable tie the failure event to the time the dialog is enabled. The event only shows the
 * popup; the button handlers hide it before they act.
 */
#include "band/BandConnectDialog.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "session/BasicSceneManager.h"

using platform::GameObject;
using platform::Log;

namespace {

// Null in, null out, so lookups can be chained without a check at each level. Only the upper bound
// is tested; pass no negative index.
GameObject* Child(GameObject* go, int index) {
    return go && index < go->childCount() ? go->GetChild(index) : nullptr;
}

platform::Button* ButtonOf(GameObject* go) { return go ? go->GetComponent<platform::Button>() : nullptr; }

}  // namespace

void BandConnectDialog::Awake() {
    // The first dialog stays the instance. Returning here leaves the copy without popup or button
    // handlers.
    if (instance && instance.get() != this) {
        Log::Info("BandConnectDialog: the run has its dialog; this one removes itself");
        gameObject()->SetActive(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());

    // The child order of the scene object is fixed by these lookups: popup at 0/0, button row at
    // 1/2 below the popup, then the band-scene button at 0 and the quit button at 1.
    GameObject* popup = Child(Child(gameObject(), 0), 0);
    _Disconnect_Popup_rect = popup;
    GameObject* row = Child(Child(popup, 1), 2);
    _Disconnect_BTScene_btn = ButtonOf(Child(row, 0));
    _Disconnect_Close_btn = ButtonOf(Child(row, 1));
    if (!popup) Log::Warning("BandConnectDialog: no popup under the dialog");

    std::weak_ptr<platform::LifeToken> life = Token();
    // Each click handler holds a raw self pointer, so it first checks the life token and does
    // nothing once the dialog is gone. A missing button is logged and skipped.
    auto wire = [life](platform::Button* button, void (BandConnectDialog::*action)(), BandConnectDialog* self,
                       const char* what) {
        if (!button) {
            Log::Warning(std::string("BandConnectDialog: no ") + what + " button");
            return;
        }
        button->onClick.Subscribe([life, action, self] {
            auto alive = life.lock();
            if (alive && alive->alive) (self->*action)();
        });
    };
    wire(_Disconnect_BTScene_btn.get(), &BandConnectDialog::BTSceneButtonClicked, this, "band-scene");
    wire(_Disconnect_Close_btn.get(), &BandConnectDialog::CloseButtonClicked, this, "quit");
}

void BandConnectDialog::OnEnable() {
    // Prevents a second subscription, which would lose the first one's id, and keeps a duplicate
    // dialog from listening.
    if (listening_ || instance.get() != this) return;
    std::weak_ptr<platform::LifeToken> life = Token();
    subscription_ = BasicSceneManager::BluetoothConnectFail_evt.Subscribe([this, life] {
        auto alive = life.lock();
        if (alive && alive->alive) OnBluetoothConnectFail();
    });
    listening_ = true;
}

void BandConnectDialog::OnDisable() {
    // Makes a repeated call harmless, as OnDestroy calls this too.
    if (!listening_) return;
    BasicSceneManager::BluetoothConnectFail_evt.Unsubscribe(subscription_);
    listening_ = false;
}

void BandConnectDialog::Start() { HidePopup(); }

void BandConnectDialog::OnDestroy() {
    OnDisable();
    // A duplicate being destroyed must not clear the surviving dialog's instance.
    if (instance.get() == this) instance.reset();
}

bool BandConnectDialog::IsOpen() const {
    GameObject* popup = _Disconnect_Popup_rect.get();
    // Also false when the popup itself is active but a parent is not.
    return popup && popup->activeInHierarchy();
}

void BandConnectDialog::HidePopup() {
    if (GameObject* popup = _Disconnect_Popup_rect.get()) popup->SetActive(false);
}

void BandConnectDialog::OnBluetoothConnectFail() {
    Log::Debug("BasicSceneManager_BluetoothConnectFail_evt");
    // The clock is left as it is: a training goes on behind the dialog.
    if (GameObject* popup = _Disconnect_Popup_rect.get()) popup->SetActive(true);
}

void BandConnectDialog::BTSceneButtonClicked() {
    HidePopup();
    // The time scale outlasts this dialog, so a slowed or stopped clock would carry over into the
    // band scene.
    platform::Time::SetTimeScale(1.0);
    platform::Engine::Get().LoadScene(kBandSceneIndex);
}

void BandConnectDialog::CloseButtonClicked() {
    HidePopup();
    platform::Engine::Get().Quit();
}
