// The band link against a scripted central: the name filter, the characteristic reports, the
// start byte, the MTU request, the subscription, closing, and lost links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "band/BandController.h"
#include "band/BandTestSupport.h"
#include "core/TrainInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/AppFixture.h"

using namespace bandtest;
using platform::BleAdvertisement;
using platform::GameObject;

namespace {

// The long form of the short id "fff1". The tests use it both for reports to the controller and
// for the id they expect in its writes.
const std::string kFull1 = "0000fff1-0000-1000-8000-00805f9b34fb";

// Each test drives the controller from two sides. It calls the controller's methods, and it plays
// the radio by calling the callbacks held in the scripted central. The results are read from the
// recorded central calls, the scene's events and the static lists of NativeRecorder.
class BandLinkTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The recorder's state is static, so it would carry calls and levels from one test into
        // the next without this reset.
        NativeRecorder::Reset();
        central = std::make_shared<ScriptedCentral>();
        info = GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
        band = GameObject::Create("BandController")->AddComponent<BandController>();
        band->nativeApi = NativeRecorder::Table();
        band->SetCentral(central);
        scene = GameObject::Create("BluetoothConnectManager")->AddComponent<RecordingSceneManager>();
        band->sceneManager = scene;
    }

    // Up to the connected band (command characteristic reported, start byte written).
    void Connect() {
        // TryConnect has to come first, because the report on the next line is matched against the
        // address that it stores in tervalonAddress.
        band->TryConnect("Tervalon R41", kAddress);
        central->connection.characteristicFound(kAddress, "fff0", kFull1);
    }

    std::shared_ptr<ScriptedCentral> central;
    TrainInfo* info = nullptr;
    BandController* band = nullptr;
    RecordingSceneManager* scene = nullptr;
};

TEST_F(BandLinkTest, ReadyCentralRunsTheScenesBTInitedRoutine) {
    band->InitBluetooth();
    ASSERT_EQ(central->calls, std::vector<std::string>{"Initialise"});
    // InitBluetooth alone must not tell the scene anything; only the central's ready callback
    // does.
    EXPECT_TRUE(scene->events.empty());
    central->ready();
    EXPECT_EQ(scene->events, std::vector<std::string>{"BTInited"});
    // The routine runs over several frames: "BTInited" is recorded at once, its end only after
    // engine time has passed.
    RunFor(0.3);
    EXPECT_EQ(scene->Count("BTInited done"), 1);
}

TEST_F(BandLinkTest, AnInitialiseErrorIsOnlyLogged) {
    band->InitBluetooth();
    central->error("adapter off");
    // A full second of frames runs before the check, so a scene routine started late by the error
    // would show up as well.
    RunFor(1.0);
    EXPECT_EQ(central->logLines, std::vector<std::string>{"Error:adapter off"});
    EXPECT_TRUE(scene->events.empty());
}

TEST_F(BandLinkTest, TheScanPassesOnlyNamesThatContainTervalonAndCarryData) {
    band->StartScan();
    EXPECT_EQ(scene->events, std::vector<std::string>{"RemovePeripheral"});
    EXPECT_EQ(central->calls, std::vector<std::string>{"Scan rssi=1 clear=0 type=255 services=0"});

    const std::vector<std::uint8_t> data = {1, 2};
    struct Row {
        std::string name;
        bool hasData;
        bool passes;
    };
    // The name test is a case-sensitive substring match: "xTervalonY" passes, "tervalon" and
    // "Terva lon" do not. The seventh row has the right name but no advertising data, so it is
    // dropped too.
    const std::vector<Row> rows = {
        {"Tervalon", true, true},     {"xTervalonY", true, true}, {"Tervalon R41-0001", true, true},
        {"My Tervalon", true, true},  {"tervalon", true, false},  {"TERVALON", true, false},
        {"Tervalon", false, false},   {"", true, false},          {"Terva lon", true, false},
    };
    int i = 0;
    for (const Row& r : rows) {
        BleAdvertisement a;
        // Every row gets its own address, so a row cannot be taken for a peripheral seen before.
        // The increment happens here, so the first row has address ending 10 and rssi -61.
        a.address = "AA:00:00:00:00:" + std::to_string(10 + i++);
        a.name = r.name;
        a.rssi = -60 - i;
        if (r.hasData) a.advertisingData = data;
        scene->events.clear();
        central->advertisement(a);
        SCOPED_TRACE(r.name);
        EXPECT_EQ(scene->Count("AddPeripheral"), r.passes ? 1 : 0);
        if (r.passes) {
            EXPECT_EQ(scene->events[0], "AddPeripheral " + r.name + " " + a.address + " " + std::to_string(a.rssi));
        }
    }
}

TEST_F(BandLinkTest, OnlyTheCommandCharacteristicOfTheBandServiceStartsTheBand) {
    band->TryConnect("Tervalon R41", kAddress);
    EXPECT_EQ(central->calls, (std::vector<std::string>{"StopScan", "Connect " + kAddress}));
    EXPECT_EQ(band->tervalonAddress, kAddress);
    central->calls.clear();

    // 99 stands for "BTConnected never came". The event handler overwrites it with the number of
    // central calls made so far, which must be 0 if the scene is told before the start byte is
    // written.
    std::size_t callsAtConnected = 99;
    scene->onEvent = [&](const std::string& e) {
        if (e.rfind("BTConnected", 0) == 0) callsAtConnected = central->calls.size();
    };
    auto& report = central->connection.characteristicFound;
    report(kAddress, "fff0", kData);                                  // the data characteristic alone
    report(kAddress, "0000180a-0000-1000-8000-00805f9b34fb", kFull1);  // another service
    report(kAddress, "fff0", "0000fff1");                              // eight digits are not expanded
    EXPECT_TRUE(central->calls.empty());
    EXPECT_TRUE(scene->events.empty());

    // Ids match in short or long form and in either letter case. The write still goes out with the
    // controller's own spelling, "fff0" and kFull1, not with the one reported here.
    report(kAddress, "0000FFF0-0000-1000-8000-00805F9B34FB", "fff1");
    EXPECT_EQ(scene->events, std::vector<std::string>{"BTConnected Tervalon R41 " + kAddress});
    EXPECT_EQ(callsAtConnected, 0u);  // BTConnected comes before the write
    EXPECT_EQ(central->calls, std::vector<std::string>{"Write " + kAddress + " fff0 " + kFull1 + " 37; no-response"});
    central->written(kFull1);
    EXPECT_EQ(central->logLines, std::vector<std::string>{"25 Byte Write Succeeded"});

    report(kAddress, "fff0", kFull1);  // each such report writes the byte once
    EXPECT_EQ(central->calls.size(), 2u);
}

TEST_F(BandLinkTest, AnyGrantedMtuLeadsToTheSubscriptionAfterSetLevel) {
    Connect();
    central->calls.clear();
    band->StartRequestMTU();
    EXPECT_EQ(central->calls, std::vector<std::string>{"RequestMtu " + kAddress + " 185"});
    EXPECT_EQ(central->logLines.back(), "Requesting MTU");
    central->mtu("DE:C0:00:00:00:02", 185);  // not the band's answer
    EXPECT_EQ(scene->Count("StartBTSubscribe"), 0);
    // The request asks for 185, but 23, the smallest MTU that Bluetooth LE allows, is accepted
    // just as well. The subscription must not wait for the requested size.
    central->mtu(kAddress, 23);
    EXPECT_EQ(scene->Count("StartBTSubscribe"), 1);

    // StartSubscribe reads this static when it is called, so the level has to be set before it;
    // the recorder then shows exactly one level, 4.
    BasicObject::trainingLevel = 4;
    central->calls.clear();
    NativeRecorder::calls.clear();
    band->StartSubscribe();
    EXPECT_EQ(NativeRecorder::levels, std::vector<int>{4});
    EXPECT_EQ(central->calls, std::vector<std::string>{"Subscribe " + kAddress + " fff0 " + kData});

    // Frames of the subscription reach the pipeline; another characteristic's do not.
    central->data(kAddress, kData, TaggedFrame(0, 1));
    central->data(kAddress, kFull1, TaggedFrame(1, 2));
    EXPECT_EQ(band->frameStats().accepted, 1u);
    EXPECT_EQ(band->frameStats().foreign, 1u);
}

TEST_F(BandLinkTest, ALostBandReachesTheScreenOpenNowAndAnotherAddressDoesNot) {
    Connect();
    info->bBandConnected = true;
    // The menu opens after the subscription: it is the current screen now.
    auto* menu = GameObject::Create("MenuSceneManager")->AddComponent<RecordingSceneManager>();
    // Creating the menu makes it the current scene manager, while SetUp put `scene` into
    // band->sceneManager. The two now differ, which lets the test tell which of them receives the
    // failure.
    ASSERT_EQ(BasicObject::currentSceneManager.get(), menu);
    int raised = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });

    platform::LogCapture log;
    // A report for a foreign address must leave the connected flag alone and only write a log
    // line.
    central->connection.disconnected("DE:C0:00:00:00:02");
    EXPECT_TRUE(info->bBandConnected);
    EXPECT_EQ(menu->Count("BluetoothConnectFail"), 0);
    EXPECT_TRUE(log.Contains("disconnect report of DE:C0:00:00:00:02 ignored"));

    // The real loss clears the flag, tells the current screen once and raises the static event
    // once; the older `scene` hears nothing.
    central->connection.disconnected(kAddress);
    EXPECT_FALSE(info->bBandConnected);
    EXPECT_EQ(menu->Count("BluetoothConnectFail"), 1);
    EXPECT_EQ(scene->Count("BluetoothConnectFail"), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(central->logLines.back(), "Device disconnected: " + kAddress);
}

TEST_F(BandLinkTest, CloseConnectionUnsubscribesDisconnectsThenDeinitialises) {
    Connect();
    band->StartSubscribe();
    central->calls.clear();
    band->CloseConnection();
    EXPECT_EQ(central->calls, (std::vector<std::string>{"Unsubscribe " + kAddress + " fff0 " + kData,
                                                        "Disconnect " + kAddress}));
    // De-initialising waits for the disconnect to be reported. Both callbacks fire here, and since
    // the closing was asked for, neither may show up as a lost connection.
    central->connection.disconnected(kAddress);  // a central that also reports the drop
    central->disconnected(kAddress);
    EXPECT_EQ(central->calls.back(), "DeInitialise");
    EXPECT_EQ(scene->Count("BluetoothConnectFail"), 0);

    // Without a link there is nothing to disconnect: the central is de-initialised at once.
    central->calls.clear();
    band->CloseConnection();
    EXPECT_EQ(central->calls, std::vector<std::string>{"DeInitialise"});
}

TEST_F(BandLinkTest, CallbacksAfterTheControllerIsGoneDoNothing) {
    band->InitBluetooth();
    Connect();
    band->StartSubscribe();
    GameObject::Destroy(band->gameObject());
    // One frame is run so that the destruction has been carried out before the callbacks are
    // called.
    engine().RunFrames(1);
    // The fixture still holds the central, so it outlives the controller along with the callbacks
    // registered in it. These must notice that their controller is gone instead of reaching into
    // it.
    central->ready();
    central->connection.disconnected(kAddress);
    central->data(kAddress, kData, TaggedFrame(0, 1));
    EXPECT_EQ(scene->Count("BTInited"), 0);
    EXPECT_EQ(scene->Count("BluetoothConnectFail"), 0);
}

}  // namespace
