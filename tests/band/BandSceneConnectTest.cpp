// Connecting the band from the band connection scene on the virtual clock with simulated bands:
// the saved band, the first band found and the scan list; the progress texts; the MTU and the
// subscription steps and the menu; the 15-second real-time watchdog; band-less mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "band/BandSceneFixture.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

using namespace bandscene;
using platform::GameObject;

namespace {

const std::string kBandA = "C0:FF:EE:00:00:0A";
const std::string kBandB = "C0:FF:EE:00:00:0B";
const std::string kData = "0000fff6-0000-1000-8000-00805f9b34fb";

class BandSceneConnectTest : public BandSceneFixture {
protected:
    void StartRun() override {
        BandSceneFixture::StartRun();
        GrantAll();
        NotTheFirstRun();
    }

    void SaveBand(const std::string& address) { store->SetVal(DataManager::KEY_BLUETOOTH_ADDRESS, address); }
    bool Subscribed(const std::string& address) { return central->Subscribed(address, kData); }
    // Connected, subscribed and the menu open.
    bool AtMenu() { return engine().ActiveSceneIndex() == kMenu; }

    std::vector<ScannedDeviceUnit*> Rows() {
        std::vector<ScannedDeviceUnit*> rows;
        GameObject* container = manager->contentContainer.get();
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* u = container->GetChild(i)->GetComponent<ScannedDeviceUnit>()) rows.push_back(u);
        return rows;
    }
};

TEST_F(BandSceneConnectTest, SavedModeConnectsOnlyTheSavedBandAndRemembersIt) {
    BasicObject::bDeviceSelectable = true;
    AddBand(kBandA, "Tervalon R41-000A");
    auto saved = AddBand(kBandB, "Tervalon R41-000B");
    SaveBand(kBandB);
    OpenBandScene();
    EXPECT_EQ(manager->savedBTAddress, kBandB);
    EXPECT_EQ(Controller()->sceneManager.get(), manager);
    EXPECT_TRUE(Shown(manager->rescanButton));

    ASSERT_TRUE(Press("ConnectButton"));
    EXPECT_EQ(manager->curAfterInit, manager->AFTER_INIT_SAVED_CONNECT);
    EXPECT_FALSE(Shown(manager->connectButton));
    EXPECT_TRUE(Shown(manager->loadingImage));
    EXPECT_EQ(server->killCalls, 1);
    EXPECT_FALSE(ScanPopupShown());

    ASSERT_TRUE(engine().RunUntil([&] { return AtMenu(); }, 10.0));
    RunFor(0.1);  // the central confirms the subscription
    EXPECT_EQ(Controller()->tervalonAddress, kBandB);
    EXPECT_FALSE(central->Connected(kBandA));
    EXPECT_TRUE(Subscribed(kBandB));
    EXPECT_EQ(saved->startCount(), 1);
    EXPECT_TRUE(info->bBandConnected);
    EXPECT_EQ(store->GetStrVal(DataManager::KEY_BLUETOOTH_NAME, ""), "Tervalon R41-000B");
    EXPECT_EQ(store->GetStrVal(DataManager::KEY_BLUETOOTH_ADDRESS, ""), kBandB);
    EXPECT_EQ(server->bandId, "Tervalon R41-000B");
    EXPECT_EQ(server->killCalls, 1);

    // The band streams in the menu.
    RunFor(2.0);
    EXPECT_GE(Controller()->frameStats().epochs, 1u);
}

TEST_F(BandSceneConnectTest, RandomModeTakesTheFirstBandAndNoDecoyShowingEveryTextInTheLanguage) {
    const struct {
        int lang;
        std::vector<std::string> texts;
    } cases[] = {
        {0, {"", "블루투스 초기화 중..", "초기화 완료", "스캔 중..", "연결 중..", "연결 완료", "데이터 전송 시작"}},
        {1,
         {"", "Initializing Bluetooth..", "Initializing Completed", "Scanning..", "Connecting..", "Connection Completed",
          "Starting Transfering Data"}},
        {2, {"", "蓝牙初始化中..", "初始化完成", "扫描中..", "连接中..", "连接完成", "开始上传数据"}},
        {3, {"", "Bluetooth初期化中..", "初期化完了", "スキャン中..", "連結中..", "連結完了", "データ転送開始"}},
        {4,
         {"", "Инициализация Bluetooth..", "Сканирование", "Сканирование..", "Подключение..", "Подключение завершено",
          "Начать передачу данных"}},
        // Outside the five languages: English, and the central-ready text leaves the text as it was.
        {7,
         {"", "Initializing Bluetooth..", "Scanning..", "Connecting..", "Connection Completed",
          "Starting Transfering Data"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        Restart();
        BasicObject::langNum = c.lang;
        BasicObject::bDeviceSelectable = false;
        // A decoy advertises first and more often than the band.
        AddDecoy("Mi Smart Band 5", "DE:C0:00:00:00:01", 0.02);
        AddDecoy("TERVALON", "DE:C0:00:00:00:02", 0.02);
        AddBand(kBandA, "Tervalon R41-000A");
        OpenBandScene();
        EXPECT_FALSE(Shown(manager->rescanButton));

        ASSERT_TRUE(Press("ConnectButton"));
        EXPECT_EQ(manager->curAfterInit, manager->AFTER_INIT_RANDOM_CONNECT);
        std::vector<std::string> texts{""};
        texts.push_back(ConnectText());
        auto rest = TextsUntil([&] { return AtMenu(); }, 10.0);
        texts.insert(texts.end(), rest.begin() + 1, rest.end());
        EXPECT_EQ(texts, c.texts);
        ASSERT_TRUE(AtMenu());
        EXPECT_EQ(Controller()->tervalonAddress, kBandA);
        EXPECT_FALSE(central->Connected("DE:C0:00:00:00:01"));
        EXPECT_FALSE(central->Connected("DE:C0:00:00:00:02"));
    }
}

TEST_F(BandSceneConnectTest, ListModeListsEachBandOnceTintsTheSavedOneAndARowConnectsItsBand) {
    BasicObject::bDeviceSelectable = true;
    AddDecoy("Mi Smart Band 5", "DE:C0:00:00:00:01");
    AddBand(kBandA, "Tervalon R41-000A");
    AddBand(kBandB, "Tervalon R41-000B");
    SaveBand(kBandB);
    OpenBandScene();

    ASSERT_TRUE(Press("RescanButton"));
    EXPECT_EQ(manager->curAfterInit, manager->AFTER_INIT_SCAN);
    EXPECT_TRUE(ScanPopupShown());
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);  // the scan popup does not hold the clock
    EXPECT_FALSE(Shown(manager->rescanButton));
    EXPECT_FALSE(Shown(manager->connectButton));
    EXPECT_FALSE(Shown(manager->deviceScrollView));
    RunFor(3.0);  // about thirty advertisements of each band

    EXPECT_TRUE(Shown(manager->deviceScrollView));
    EXPECT_FALSE(manager->connectText->gameObject()->activeSelf());
    EXPECT_EQ(ConnectText(), "");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(manager->_peripheralList.size(), 2u);
    for (ScannedDeviceUnit* row : rows) {
        SCOPED_TRACE(row->devAddress);
        const bool isSaved = row->devAddress == kBandB;
        EXPECT_EQ(row->nameText->text, row->devName);
        EXPECT_EQ(row->addressText->text, row->devAddress);
        EXPECT_EQ(row->nameText->gameObject()->Root(), row->gameObject()->Root());  // its own widgets
        EXPECT_EQ(row->gameObject()->GetComponent<platform::Image>()->color,
                  isSaved ? platform::Color(1.0f, 0.972549f, 0.5254902f, 1.0f) : platform::Color::White());
        EXPECT_EQ(row->gameObject()->transform().localScale, platform::Vector3(1, 1, 1));
    }

    // Cancel and scan again: the central is not initialised again and no row is repeated.
    ASSERT_TRUE(Press("ScanCancelButton"));
    EXPECT_FALSE(manager->popupPanel->activeSelf());
    EXPECT_FALSE(central->Scanning());
    EXPECT_TRUE(Shown(manager->rescanButton));
    EXPECT_TRUE(Shown(manager->connectButton));
    ASSERT_TRUE(Press("RescanButton"));
    RunFor(2.0);
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(central->initialiseCount(), 1);
    EXPECT_EQ(server->killCalls, 1);

    // The row of band A connects band A, closing the popup first.
    ScannedDeviceUnit* rowA = rows[0]->devAddress == kBandA ? rows[0] : rows[1];
    ASSERT_TRUE(rowA->gameObject()->GetComponent<platform::Button>()->Press());
    EXPECT_FALSE(manager->popupPanel->activeSelf());
    EXPECT_FALSE(Shown(manager->deviceScrollView));
    EXPECT_TRUE(manager->connectText->gameObject()->activeSelf());
    EXPECT_EQ(ConnectText(), "Connecting..");
    ASSERT_TRUE(engine().RunUntil([&] { return AtMenu(); }, 10.0));
    EXPECT_EQ(Controller()->tervalonAddress, kBandA);
    EXPECT_EQ(store->GetStrVal(DataManager::KEY_BLUETOOTH_ADDRESS, ""), kBandA);
    EXPECT_EQ(server->bandId, "Tervalon R41-000A");
}

// Records when the subscription is requested (the band controller calls setLevel first).
struct SubscribeProbe {
    static inline double at = -1;
    static inline int pendingLoad = -2;
    static inline void (*original)(int) = nullptr;
    static void SetLevel(int level) {
        at = platform::Engine::Get().clock().RealTime();
        pendingLoad = platform::Engine::Get().PendingSceneLoad();
        original(level);
    }
};

TEST_F(BandSceneConnectTest, TheMtuFollowsHalfASecondAfterConnectionAndTheMenuOpensWithTheSubscription) {
    BasicObject::bDeviceSelectable = false;
    auto band = AddBand(kBandA, "Tervalon R41-000A");
    OpenBandScene();
    SubscribeProbe::at = -1;
    SubscribeProbe::original = Controller()->nativeApi.setLevel;
    Controller()->nativeApi.setLevel = &SubscribeProbe::SetLevel;
    ASSERT_TRUE(Press("ConnectButton"));

    ASSERT_TRUE(engine().RunUntil([&] { return ConnectText() == "Connection Completed"; }, 10.0));
    const double connectedAt = Now();
    EXPECT_TRUE(manager->IsInvoking("CallStartMTU"));
    const auto& lines = central->logLines();
    auto mtuRequested = [&] { return std::find(lines.begin(), lines.end(), "Requesting MTU") != lines.end(); };
    EXPECT_FALSE(mtuRequested());
    ASSERT_TRUE(engine().RunUntil(mtuRequested, 5.0));
    EXPECT_NEAR(Now() - connectedAt, 0.5, 1e-6);

    ASSERT_TRUE(engine().RunUntil([&] { return ConnectText() == "Starting Transfering Data"; }, 5.0));
    const double transferAt = Now();
    EXPECT_EQ(central->Mtu(kBandA), 185);
    EXPECT_TRUE(info->bBandConnected);
    EXPECT_FALSE(Subscribed(kBandA));

    ASSERT_TRUE(engine().RunUntil([&] { return SubscribeProbe::at >= 0; }, 5.0));
    EXPECT_NEAR(SubscribeProbe::at, transferAt + 1.0, 1e-6);
    // The menu load was asked for in the same step, right after the subscription request (it
    // is applied at the end of the frame).
    EXPECT_EQ(SubscribeProbe::pendingLoad, -1);
    EXPECT_DOUBLE_EQ(Now(), SubscribeProbe::at);
    EXPECT_TRUE(engine().PendingSceneLoad() == kMenu || AtMenu());
    engine().RunFrames(1);
    EXPECT_TRUE(AtMenu());
    RunFor(0.1);
    EXPECT_TRUE(Subscribed(kBandA));
    EXPECT_EQ(band->startCount(), 1);
}

TEST_F(BandSceneConnectTest, TheWatchdogFallsBackToTheListAfterFifteenRealSecondsWhileAPopupHoldsTheClock) {
    BasicObject::bDeviceSelectable = false;
    AddBand(kBandA, "Tervalon R41-000A");
    OpenBandScene();
    ASSERT_TRUE(Press("ConnectButton"));
    const double pressedAt = Now();
    // A popup holds the clock: the 0.2 s before the scan lasts 200 real seconds.
    manager->OpenPopup(manager->NoBandPopup.get(), true);
    RunFor(14.9);
    EXPECT_FALSE(central->Scanning());
    EXPECT_FALSE(ScanPopupShown());
    EXPECT_TRUE(Shown(manager->loadingImage));
    EXPECT_EQ(ConnectText(), "Initializing Completed");

    ASSERT_TRUE(engine().RunUntil([&] { return ScanPopupShown(); }, 1.0));
    EXPECT_NEAR(Now() - pressedAt, 15.0, 1e-6);
    EXPECT_EQ(manager->curAfterInit, manager->AFTER_INIT_SCAN);
    EXPECT_FALSE(Shown(manager->loadingImage));
    EXPECT_FALSE(Shown(manager->connectButton));
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
    EXPECT_EQ(central->initialiseCount(), 1);  // initialised already: scanned again at once
    RunFor(1.0);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_FALSE(central->Connected(kBandA));  // the user picks it now
}

TEST_F(BandSceneConnectTest, AFailedInitialisationIsRetriedByTheWatchdogFallback) {
    BasicObject::bDeviceSelectable = false;
    AddBand(kBandA, "Tervalon R41-000A");
    central->FailNextInitialise("adapter off");
    OpenBandScene();
    ASSERT_TRUE(Press("ConnectButton"));
    RunFor(14.0);
    EXPECT_FALSE(manager->bBTInited);
    EXPECT_FALSE(central->Scanning());
    RunFor(2.0);
    // The fallback initialises again (and stops the maker's apps again); the list fills.
    EXPECT_EQ(central->initialiseCount(), 2);
    EXPECT_EQ(server->killCalls, 2);
    EXPECT_TRUE(ScanPopupShown());
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(BandSceneConnectTest, TheWatchdogLeavesAConnectedBandAlone) {
    // No band on the air; the band counts as connected when the 15 s are up.
    BasicObject::bDeviceSelectable = false;
    OpenBandScene();
    ASSERT_TRUE(Press("ConnectButton"));
    RunFor(10.0);
    info->bBandConnected = true;
    RunFor(10.0);
    EXPECT_FALSE(ScanPopupShown());
    EXPECT_EQ(manager->curAfterInit, manager->AFTER_INIT_RANDOM_CONNECT);
    EXPECT_TRUE(Shown(manager->loadingImage));
}

// A pick whose connection does not complete (the band out of range at the pick) is recovered:
// every connect runs the watchdog, which brings the list back (band B keeps it filled), and a
// pick from that list replaces the connection still pending, so band A connects once it is back.
TEST_F(BandSceneConnectTest, APickThatNeverConnectsBringsTheListBackAndAPickAgainConnects) {
    BasicObject::bDeviceSelectable = true;  // no saved band: the connect button lists
    auto bandA = AddBand(kBandA, "Tervalon R41-000A");
    AddBand(kBandB, "Tervalon R41-000B");
    OpenBandScene();
    ASSERT_TRUE(Press("ConnectButton"));
    RunFor(1.0);
    ASSERT_EQ(Rows().size(), 2u);
    central->RemovePeripheral(kBandA);  // out of range at the pick
    auto pickA = [&] {
        for (ScannedDeviceUnit* row : Rows())
            if (row->devAddress == kBandA) return row->gameObject()->GetComponent<platform::Button>()->Press();
        return false;
    };

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        RunFor(1.0);
        ASSERT_TRUE(pickA());
        EXPECT_EQ(ConnectText(), "Connecting..");
        RunFor(14.9);
        EXPECT_FALSE(ScanPopupShown());
        EXPECT_TRUE(Shown(manager->loadingImage));
        RunFor(0.2);  // 15 s after the pick
        ASSERT_TRUE(ScanPopupShown());
        EXPECT_FALSE(Shown(manager->loadingImage));
        EXPECT_FALSE(central->Connected(kBandA));
    }

    // Picked again while the last connection still waits for the band; then the band is back.
    RunFor(1.0);
    ASSERT_TRUE(pickA());
    RunFor(2.0);
    central->AddPeripheral(bandA);
    ASSERT_TRUE(engine().RunUntil([&] { return AtMenu(); }, 10.0));
    EXPECT_EQ(Controller()->tervalonAddress, kBandA);
    EXPECT_EQ(store->GetStrVal(DataManager::KEY_BLUETOOTH_ADDRESS, ""), kBandA);
    EXPECT_TRUE(info->bBandConnected);
    RunFor(0.1);
    EXPECT_TRUE(Subscribed(kBandA));
}

TEST_F(BandSceneConnectTest, AScanTheUserCancelledIsNotBroughtBackByTheWatchdog) {
    BasicObject::bDeviceSelectable = true;  // no saved band: the connect button lists
    AddBand(kBandA, "Tervalon R41-000A");
    OpenBandScene();
    ASSERT_TRUE(Press("ConnectButton"));
    ASSERT_TRUE(ScanPopupShown());
    RunFor(1.0);
    ASSERT_TRUE(Press("ScanCancelButton"));
    EXPECT_EQ(ConnectText(), "");
    EXPECT_FALSE(Shown(manager->loadingImage));
    RunFor(20.0);
    EXPECT_FALSE(ScanPopupShown());
    EXPECT_FALSE(central->Scanning());
    EXPECT_TRUE(Shown(manager->connectButton));
}

TEST_F(BandSceneConnectTest, BandLessModeFromEitherButtonOpensTheMenuWhichReadsZeros) {
    for (const char* button : {"ConnectButton", "RescanButton"}) {
        SCOPED_TRACE(button);
        Restart();
        BasicObject::bDeviceSelectable = true;
        OpenBandScene();
        manager->bandToggle->SetIsOn(false);
        ASSERT_TRUE(Press(button));
        EXPECT_TRUE(manager->NoBandPopup->activeSelf());
        EXPECT_TRUE(manager->popupPanel->activeSelf());
        EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 0.001);
        EXPECT_FALSE(Shown(manager->connectButton));
        EXPECT_EQ(central->initialiseCount(), 0);
        EXPECT_EQ(server->killCalls, 0);

        // Values the band would give, were it asked.
        Controller()->curMentalState = 30;
        Controller()->roc1.fill(12);
        ASSERT_TRUE(Press("StartTestButton"));
        EXPECT_TRUE(BasicObject::bTesting);
        engine().RunFrames(2);
        ASSERT_TRUE(AtMenu());
        EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
        MenuStandIn* menu = Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetCurMentalState(), 0.0);
        EXPECT_EQ(menu->GetRoc(1, 0), 0.0);
        EXPECT_EQ(menu->GetPercentScore(), 0.0);
        EXPECT_EQ(central->initialiseCount(), 0);
    }
}

TEST_F(BandSceneConnectTest, CancellingTheBandLessPopupBringsTheConnectButtonBack) {
    OpenBandScene();
    manager->bandToggle->SetIsOn(false);
    ASSERT_TRUE(Press("ConnectButton"));
    ASSERT_TRUE(ButtonNamed(manager->NoBandPopup.get(), "CancelButton")->Press());
    EXPECT_FALSE(manager->popupPanel->activeSelf());
    EXPECT_TRUE(Shown(manager->connectButton));
    EXPECT_FALSE(Shown(manager->loadingImage));
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
    EXPECT_FALSE(BasicObject::bTesting);
}

}  // namespace
