#pragma once
// The base of every scene manager: the set-up that finds the HUD and the popups by their fixed
// names and wires their buttons, popups that hold the game clock, scene switching, the training
// numbers and the server set, the minutes dropdown, the labels, the band values (zero in
// band-less mode) and the hooks through which the band link and the server client reach the
// screen that is open.
#include <array>
#include <functional>
#include <span>
#include <string>

#include "core/BasicObject.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
class Dropdown;
class Text;
}  // namespace platform

class BandLink;

class BasicSceneManager : public BasicObject {
public:
    BasicSceneManager();

    // ---- virtual hooks, in slot order ----
protected:
    virtual void PostConfigSave() {}
    virtual void PostConfigOpen() {}

public:
    virtual void LoginResponse(bool bSucc, std::string code) {
        (void)bSucc;
        (void)code;
    }

protected:
    // Appends the four minutes options (5, 10, 15, 20).
    virtual void SetTrainDropDownItems();

public:
    virtual void PostPauseBottonClicked() {}
    virtual void PostContinueBottonClicked() {}
    virtual void StartButtonClicked() {}
    virtual void AddPeripheral(std::string name, std::string address, int rssi) {
        (void)name;
        (void)address;
        (void)rssi;
    }
    virtual void BTConnected(std::string name, std::string address) {
        (void)name;
        (void)address;
    }
    // Run by the band link once the Bluetooth layer is initialised: waits 1 s of game time.
    virtual platform::Routine BTInited();
    virtual void StartBTSubscribe() {}
    virtual void BTConnectFail() {}
    virtual void RemovePeripheral() {}
    virtual void LoadConfig() {}
    // Logs "BluetoothConnectFail" and raises BluetoothConnectFail_evt.
    virtual void BluetoothConnectFail();

    // ---- scene-load set-up ----
    // Subclasses with a set-up of their own run this one first.
    void Awake() override;

    // ---- popups ----
    // Shows `go` as the only window of the popup panel; holds the game clock at 0.001 when
    // bHoldTime, else runs it at 1. A missing window is logged and nothing changes.
    void OpenPopup(platform::GameObject* go, bool bHoldTime);
    // Clock at 1, popup panel hidden.
    void ClosePopup();
    void PauseButtonClicked();
    void ConfigButtonClicked();
    void ConfigOkButtonClicked();

    // ---- scene switching ----
    void GotoMenu();
    void ReloadScene();
    void OpenTrainReport();
    void OpenMentalReportScene();
    void OpenRoc();
    // The loading popup with its spinner, then the scene 0.5 s of game time later.
    void OpenTrain(int trainSceneNum);

    // ---- training choice and the server set ----
    void LoadTrainScene(int no);
    void Select_Contents_btn(int num);
    void LoadServerSetTrainScene();
    void NextTrainButtonClicked();
    void ServerSetComplete();
    // Scene build index of a training number (video entries also set the video number);
    // any other number gives 0.
    int GetTrainSceneNum(int no);
    // A training number: 0..15.
    static constexpr int kTrainNumberCount = 16;
    static bool IsTrainNumber(int no) { return no >= 0 && no < kTrainNumberCount; }

    // ---- labels ----
    std::string GetProtocolStr();

    // ---- host ----
    // Opens an http or https page in the device's browser; any other link is refused (logged).
    void OpenURLPage(const std::string& url);

    // ---- instance fields (widgets are null when the scene lacks them) ----
    platform::AudioClipPtr ding;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::GameObject> hudPanel;
    platform::Ref<platform::GameObject> popupPanel;
    platform::Ref<platform::GameObject> pausePopup;
    platform::Ref<platform::GameObject> pausePopupTraining;
    platform::Ref<platform::GameObject> serverSetCompletePopup;
    platform::Ref<platform::GameObject> multiLoginPopup;
    platform::Ref<platform::GameObject> configPopup;
    platform::Ref<platform::GameObject> disconnectPopup;
    platform::Ref<platform::Dropdown> trainMinDropdown;
    bool bCountUp = false;
    platform::Ref<platform::GameObject> startButton;
    std::string trainName;
    platform::Ref<platform::GameObject> loadingPopup;
    platform::Ref<platform::GameObject> loadingSpinner;
    platform::Ref<platform::Text> uploadingText;
    int iTrainSec = 0;
    bool bToServerUpload = true;
    platform::Ref<BandLink> bandController;

    // ---- statics: the running or last training's totals and the brain check's state ----
    static inline double sumBrainScore = 0;
    static inline double percentBrainScore = 0;
    static inline double gameScore = 0;
    static inline int iActualTrainSec = 0;
    static inline std::array<int, 3> examineImgNumbers{-1, -1, -1};
    static inline int iCurExamineNum = -1;
    static inline std::array<double, 3> protocolScore{0, 0, 0};
    static inline platform::Event<> BluetoothConnectFail_evt;

    // Restores every static to its first value (a new run; used by the tests).
    static void ResetStatics();

    // The minutes index a training length stands for: 0..3 (5, 10, 15, 20 minutes).
    static constexpr int kTrainMinOrderCount = 4;
    static bool IsTrainMinOrder(int order) { return order >= 0 && order < kTrainMinOrderCount; }

protected:
    // First-frame set-up that subclasses call; returns true.
    bool BaseInit();

    void GotoScene(int sceneNum);

    void SetDropdownInfo();
    void DropdownTrainMinItemSelected(platform::Dropdown* dropdown);

    void ChangeUI();
    void WriteVersionStr();

    // Band values; each gives 0 in band-less mode or without a band link.
    double GetPercentScore();
    double GetRoc(int ch, int order);
    double GetCurMentalState();
    bool InitBrainSDK() { return true; }

    void AddActualTrainSec() { ++iActualTrainSec; }
    // Shuffles in place: for each i, swaps with a position drawn from i .. length - 1.
    void reshuffle(std::span<int> iArr);

    // The band link of the scene object "BandController", found again when it was missing.
    BandLink* Band();

    // Wires the button on the first object named `name` among `from` and its descendants.
    // A missing object or button is logged and skipped. The action never outlives the manager.
    bool WireButton(platform::GameObject* from, const std::string& name, std::function<void()> action);
    // Wires the buttons of the plain pause popup (once per scene).
    void WirePausePopup();

    // ---- the per-scene minutes setting (the settings store; none reads 0 and keeps nothing) ----
    // Minutes index of this user and scene as last loaded or saved, range-checked (0 outside).
    int SavedTrainMinOrder() const;
    void StoreTrainMinOrder(int order);
    void LoadSavedTrainMin();

    // The dropdown caption for a minutes index: unit first, number last.
    static std::string TrainMinCaption(int order);

private:
    platform::Routine OpenTrainRoutine(int trainSceneNum);
    platform::Routine CaptionAtEndOfFrame();
    void SetTrainMinCaption(int order);

    bool pausePopupWired_ = false;
};
