#pragma once
// A run of the app at the band connection scene: the kept objects the login scene leaves
// (settings store, training record, a server client that records its calls), scriptable phone
// services, the simulated central with bands and decoys on its air, the band scene's real
// asset at build index 1 and a stand-in menu at build index 5.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "band/BandConnectDialog.h"
#include "band/BandController.h"
#include "band/BluetoothConnectManager.h"
#include "band/ScannedDeviceUnit.h"
#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "platform/device/AndroidServices.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/FakeAndroidServices.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/BluetoothConnectSceneAsset.h"
#include "scenes/SceneKit.h"
#include "session/BasicSceneManager.h"
#include "session/ServerLink.h"
#include "support/AppFixture.h"

namespace bandscene {

// The server client as the band scene sees it: stopping the maker's apps counted, the band's
// name kept in bandId.
class RecordingServer : public ServerLink {
public:
    int killCalls = 0;
    void Awake() override {
        if (!instance) instance = this;
    }
    bool SendResult(int, const std::string&) override { return true; }
    bool SendProtocolResult() override { return true; }
    void KillOtherPackages() override { ++killCalls; }
};

// The menu's stand-in: counts the lost-band reports it is given and reads the band values.
class MenuStandIn : public BasicSceneManager {
public:
    using BasicSceneManager::GetCurMentalState;
    using BasicSceneManager::GetPercentScore;
    using BasicSceneManager::GetRoc;
    int connectFails = 0;
    void BluetoothConnectFail() override {
        ++connectFails;
        BasicSceneManager::BluetoothConnectFail();
    }
};

class BandSceneFixture : public AppFixture {
protected:
    static constexpr int kMenu = 5;

    void SetUp() override {
        AppFixture::SetUp();
        StartRun();
    }

    // A new run of the app in the same data folder: a fresh engine and fresh statics.
    void Restart() {
        platform::Engine::Reset();
        ResetAppState();
        StartRun();
    }

    virtual void StartRun() {
        BasicObject::userId = "u01";
        BasicObject::langNum = 1;
        android = std::make_shared<platform::FakeAndroidServices>();
        platform::AndroidServices::SetCurrent(android);
        central = std::make_shared<platform::BleCentralSimulator>();
        platform::BleCentral::SetCurrent(central);
        store = platform::GameObject::Create("DataManager")->AddComponent<DataManager>();
        info = platform::GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
        auto* serverObject = platform::GameObject::Create("ServerConnectManager");
        server = serverObject->AddComponent<RecordingServer>();
        platform::GameObject::DontDestroyOnLoad(serverObject);
        RegisterScenes();
    }

    void TearDown() override {
        AppFixture::TearDown();
        platform::AndroidServices::SetCurrent(nullptr);
    }

    void RegisterScenes() {
        engine().RegisterScene(BluetoothConnectSceneAsset::kBuildIndex, BluetoothConnectSceneAsset::kName,
                               &BluetoothConnectSceneAsset::Build);
        engine().RegisterScene(kMenu, "MenuStandIn", [] { SceneKit::MakeManager<MenuStandIn>("MenuSceneManager"); });
    }

    // Grants the three permissions of the SDK level (no box, no banner at a later start).
    void GrantAll() {
        for (const char* p : {platform::AndroidServices::kBluetoothScan, platform::AndroidServices::kBluetoothConnect,
                              platform::AndroidServices::kBluetooth, platform::AndroidServices::kBluetoothAdmin,
                              platform::AndroidServices::kAccessFineLocation})
            android->SetGranted(p);
    }
    // A start after the first one: the first-run flag is in the preference store.
    void NotTheFirstRun() {
        auto& prefs = platform::PreferenceStore::Current();
        prefs.SetInt(BluetoothConnectManager::kFirstRunKey, 1);
        prefs.Save();
    }

    std::shared_ptr<platform::SimulatedBand> AddBand(const std::string& address, const std::string& name) {
        platform::SimulatedBand::Options o;
        o.address = address;
        o.name = name;
        auto band = std::make_shared<platform::SimulatedBand>(o);
        central->AddPeripheral(band);
        return band;
    }
    std::shared_ptr<platform::SimulatedBand> AddDecoy(const std::string& name, const std::string& address,
                                                      double interval = 0.1) {
        auto o = platform::SimulatedBand::Decoy(name, address);
        o.advertisingInterval = interval;
        auto decoy = std::make_shared<platform::SimulatedBand>(o);
        central->AddPeripheral(decoy);
        return decoy;
    }

    // Loads the band scene and runs its first frame.
    BluetoothConnectManager& OpenBandScene() {
        engine().LoadSceneNow(BluetoothConnectSceneAsset::kBuildIndex);
        engine().RunFrames(1);
        manager = platform::GameObject::FindObjectOfType<BluetoothConnectManager>();
        managerRef = manager;
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    BandController* Controller() const { return BandController::instance.get(); }
    MenuStandIn* Menu() const { return platform::GameObject::FindObjectOfType<MenuStandIn>(); }

    // A button on the first object of that name among the object and its descendants.
    static platform::Button* ButtonNamed(platform::GameObject* root, const std::string& name) {
        platform::GameObject* go = BasicObject::getChildObject(root, name);
        return go ? go->GetComponent<platform::Button>() : nullptr;
    }
    // A button of the active scene or of a kept object.
    platform::Button* SceneButton(const std::string& name) {
        for (auto* scene : {&engine().ActiveScene(), &engine().KeptScene()})
            for (auto& r : scene->roots)
                if (auto* b = ButtonNamed(r.get(), name)) return b;
        return nullptr;
    }

    bool Press(const std::string& name) {
        platform::Button* b = SceneButton(name);
        EXPECT_NE(b, nullptr) << name;
        return b && b->Press();
    }
    platform::GameObject* Banner() const { return manager->_permission_Chackbanner_rect->gameObject(); }
    platform::GameObject* Box() const { return manager->_permission_Box_rect->gameObject(); }
    platform::Button* BannerButton() const {
        return Banner()->GetChild(1)->GetChild(3)->GetComponent<platform::Button>();
    }
    platform::Button* ConfirmButton() const {
        return Box()->GetChild(1)->GetChild(2)->GetChild(3)->GetComponent<platform::Button>();
    }
    std::string ConnectText() const { return manager->connectText->text; }
    bool Shown(const platform::Ref<platform::GameObject>& go) const { return go && go->activeSelf(); }
    bool ScanPopupShown() const { return manager->popupPanel->activeSelf() && manager->scanPopup->activeSelf(); }

    // Runs until `done` holds and gives every text the progress label showed on the way.
    std::vector<std::string> TextsUntil(const std::function<bool()>& done, double maxSeconds) {
        std::vector<std::string> seen{ConnectText()};
        engine().RunUntil(
            [&] {
                if (managerRef && ConnectText() != seen.back()) seen.push_back(ConnectText());
                return done();
            },
            maxSeconds);
        return seen;
    }

    std::shared_ptr<platform::FakeAndroidServices> android;
    std::shared_ptr<platform::BleCentralSimulator> central;
    DataManager* store = nullptr;
    TrainInfo* info = nullptr;
    RecordingServer* server = nullptr;
    BluetoothConnectManager* manager = nullptr;
    platform::Ref<BluetoothConnectManager> managerRef;
};

}  // namespace bandscene
