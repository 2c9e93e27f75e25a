#pragma once
// The band-lost dialog: a popup kept for the whole run that opens over any screen when the
// band link reports a lost band (BasicSceneManager::BluetoothConnectFail_evt), without holding
// the game clock (a running training goes on behind it). It offers the band connection scene
// or quitting the app.
//
// Layout under its object: child 0 is its canvas, whose child 0 is the popup; the popup's
// child 1 holds, as its child 2, the row of the two buttons: 0 back to the band scene, 1 quit.
// The run has one dialog: a later one (a scene that builds it again) removes itself.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class BandConnectDialog : public platform::Component {
public:
    static constexpr int kBandSceneIndex = 1;

    // The dialog of the run; null before it is set up and after it is gone.
    static inline platform::Ref<BandConnectDialog> instance;

    BandConnectDialog() = default;
    // One per run: not copied with its object.
    BandConnectDialog(const BandConnectDialog&) = delete;

    platform::Ref<platform::GameObject> _Disconnect_Popup_rect;
    platform::Ref<platform::Button> _Disconnect_BTScene_btn;
    platform::Ref<platform::Button> _Disconnect_Close_btn;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // True while the popup shows.
    bool IsOpen() const;

    // A run starts over (tests).
    static void ResetStatics() { instance.reset(); }

private:
    void OnBluetoothConnectFail();
    void BTSceneButtonClicked();
    void CloseButtonClicked();
    void HidePopup();

    bool listening_ = false;
    platform::Event<>::Id subscription_ = 0;
};
