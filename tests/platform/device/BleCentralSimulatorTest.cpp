// The simulated Bluetooth LE central and band: what the band link relies on (reports, ids, the
// 25 Hz stream of 62-byte frames, MTU, replacement of a subscription) and the injected faults.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/BleCentral.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

using platform::BleAdvertisement;
using platform::BleCentral;
using platform::BleCentralSimulator;
using platform::SimulatedBand;

namespace {

class BleCentralSimulatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        band = std::make_shared<SimulatedBand>();
        central = std::make_unique<BleCentralSimulator>();
        central->AddPeripheral(band);
    }

    void Initialise() {
        bool ready = false;
        central->Initialise(true, false, [&] { ready = true; }, [](const std::string&) {});
        RunFor(0.1);
        ASSERT_TRUE(ready);
    }

    // Initialised, connected, started and subscribed; frames go to `frames`.
    void Stream(int mtu = 185) {
        Initialise();
        central->Connect(band->address(), {});
        RunFor(0.5);
        const std::uint8_t start = 0x25;
        central->Write(band->address(), "fff0", "fff1", {&start, 1}, false, {});
        if (mtu > 0) central->RequestMtu(band->address(), mtu, {});
        RunFor(0.1);
        central->Subscribe(band->address(), "fff0", "0000FFF6-0000-1000-8000-00805F9B34FB", {},
                           [&](const std::string&, const std::string&, std::span<const std::uint8_t> b) {
                               frames.emplace_back(b.begin(), b.end());
                           });
        RunFor(0.03);
        frames.clear();
    }

    std::shared_ptr<SimulatedBand> band;
    std::unique_ptr<BleCentralSimulator> central;
    std::vector<std::vector<std::uint8_t>> frames;
};

TEST(BleUuid, ShortAndFullIdsCompareEqualInAnyCase) {
    EXPECT_EQ(BleCentral::FullUuid("fff0"), "0000FFF0-0000-1000-8000-00805F9B34FB");
    EXPECT_TRUE(BleCentral::SameUuid("fff6", "0000fff6-0000-1000-8000-00805f9b34fb"));
    EXPECT_TRUE(BleCentral::SameUuid("0000fff6", "0000FFF6-0000-1000-8000-00805F9B34FB"));
    EXPECT_FALSE(BleCentral::SameUuid("fff1", "fff6"));
    EXPECT_EQ(BleCentral::UuidOf16(0xFFF6), "0000fff6-0000-1000-8000-00805f9b34fb");
}

TEST_F(BleCentralSimulatorTest, EveryOperationBeforeInitialiseIsRefusedWithoutCallback) {
    platform::LogCapture log;
    int reports = 0;
    central->Scan({}, [&](const BleAdvertisement&) { ++reports; });
    central->Connect(band->address(), {});
    RunFor(1.0);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(central->Connected(band->address()));
    EXPECT_TRUE(log.Contains("scan refused: the central is not initialised"));
}

TEST_F(BleCentralSimulatorTest, InitialiseReportsReadyOrTheInjectedError) {
    std::string error;
    central->FailNextInitialise("adapter off");
    central->Initialise(true, false, [] {}, [&](const std::string& e) { error = e; });
    RunFor(0.1);
    EXPECT_EQ(error, "adapter off");
    EXPECT_FALSE(central->Initialised());
    Initialise();
    EXPECT_TRUE(central->Initialised());
}

TEST_F(BleCentralSimulatorTest, ScanReportsEveryAdvertisementOfEveryPeripheralUntilStopped) {
    central->AddPeripheral(
        std::make_shared<SimulatedBand>(SimulatedBand::Decoy("Mi Smart Band 5", "DE:C0:00:00:00:02")));
    Initialise();
    std::map<std::string, int> count;
    std::vector<BleAdvertisement> seen;
    bool inCall = true;
    central->Scan({}, [&](const BleAdvertisement& a) {
        EXPECT_FALSE(inCall);  // never from inside the call
        ++count[a.address];
        seen.push_back(a);
    });
    inCall = false;
    RunFor(1.0);
    EXPECT_EQ(count[band->address()], 10);  // every 0.1 s
    EXPECT_GE(count["DE:C0:00:00:00:02"], 7);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().name, "Tervalon R41-0001");
    EXPECT_EQ(seen.front().rssi, -58);
    ASSERT_TRUE(seen.front().advertisingData.has_value());

    central->StopScan();
    const auto before = seen.size();
    RunFor(1.0);
    EXPECT_EQ(seen.size(), before);
}

TEST_F(BleCentralSimulatorTest, ABandThatDoesNotAdvertiseIsNeverReported) {
    band->SetAdvertising(false);
    Initialise();
    int reports = 0;
    central->Scan({}, [&](const BleAdvertisement&) { ++reports; });
    RunFor(2.0);
    EXPECT_EQ(reports, 0);
    band->SetAdvertising(true);
    RunFor(0.5);
    EXPECT_GT(reports, 0);
}

TEST_F(BleCentralSimulatorTest, ConnectReportsTheBandServiceWithItsTwoCharacteristics) {
    Initialise();
    std::vector<std::string> found;
    std::string connected;
    central->Connect(band->address(), {.connected = [&](const std::string& a) { connected = a; },
                                       .characteristicFound =
                                           [&](const std::string&, const std::string& s, const std::string& c) {
                                               if (BleCentral::SameUuid(s, "fff0")) found.push_back(c);
                                           }});
    RunFor(1.0);
    EXPECT_EQ(connected, band->address());
    EXPECT_EQ(found, (std::vector<std::string>{"0000fff1-0000-1000-8000-00805f9b34fb",
                                               "0000fff6-0000-1000-8000-00805f9b34fb"}));
    EXPECT_FALSE(band->Advertising());  // a connected band stops advertising
}

TEST_F(BleCentralSimulatorTest, TheStreamIsTwentyFiveFullFramesASecondWithCountersInTurn) {
    Stream();
    RunFor(2.0);
    ASSERT_EQ(frames.size(), 50u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].size(), 62u);
        EXPECT_EQ(frames[i][0], (frames[0][0] + i) % 25) << "frame " << i;
    }
    EXPECT_EQ(central->Mtu(band->address()), 185);
    EXPECT_EQ(band->startCount(), 1);
}

TEST_F(BleCentralSimulatorTest, TheBandGrantsAtMostItsMtuAndWithoutOneFramesAreCut) {
    Initialise();
    central->Connect(band->address(), {});
    RunFor(0.5);
    int granted = 0;
    central->RequestMtu(band->address(), 517, [&](const std::string&, int m) { granted = m; });
    RunFor(0.1);
    EXPECT_EQ(granted, 247);

    // A fresh band and link without an MTU exchange: 23 - 3 bytes of every frame arrive.
    central = std::make_unique<BleCentralSimulator>();
    band = std::make_shared<SimulatedBand>();
    central->AddPeripheral(band);
    Stream(0);
    RunFor(0.2);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].size(), 20u);
}

TEST_F(BleCentralSimulatorTest, WithoutTheStartByteTheBandSendsNothing) {
    Initialise();
    central->Connect(band->address(), {});
    RunFor(0.5);
    int n = 0;
    central->Subscribe(band->address(), "fff0", "fff6", {},
                       [&](const std::string&, const std::string&, std::span<const std::uint8_t>) { ++n; });
    RunFor(1.0);
    EXPECT_EQ(n, 0);
}

TEST_F(BleCentralSimulatorTest, ASecondSubscribeReplacesTheFirst) {
    Stream();
    int second = 0;
    central->Subscribe(band->address(), "fff0", "fff6", {},
                       [&](const std::string&, const std::string&, std::span<const std::uint8_t>) { ++second; });
    RunFor(0.03);  // the replacement takes effect
    frames.clear();
    RunFor(1.0);
    EXPECT_EQ(frames.size(), 0u);
    EXPECT_EQ(second, 25);
}

TEST_F(BleCentralSimulatorTest, SamplesFollowTheSeededSignalAndTheSampleIndexChannel) {
    SimulatedBand::Options o;
    o.signal.seed = 7;
    o.signal.sampleIndexChannel = 2;
    band = std::make_shared<SimulatedBand>(o);
    central = std::make_unique<BleCentralSimulator>();
    central->AddPeripheral(band);
    Stream();
    RunFor(1.0);
    ASSERT_EQ(frames.size(), 25u);
    const long first = std::lround(SimulatedBand::DecodeSample(&frames[0][32]));
    long expected = first;
    for (auto& f : frames)
        for (int k = 0; k < 10; ++k) EXPECT_EQ(std::lround(SimulatedBand::DecodeSample(&f[32 + 3 * k])), expected++);

    // The same seed gives the same bytes.
    SimulatedBand again(o);
    again.OnConnected();
    again.OnWrite("fff1", {0x25});
    again.OnSubscribed("fff6", true);
    auto a = again.NextNotifications();
    SimulatedBand twin(o);
    twin.OnConnected();
    twin.OnWrite("fff1", {0x25});
    twin.OnSubscribed("fff6", true);
    EXPECT_EQ(a, twin.NextNotifications());
}

TEST_F(BleCentralSimulatorTest, InjectedFaultsShowInTheStream) {
    Stream();
    RunFor(0.2);
    const std::size_t base = frames.size();
    const int c0 = frames.back()[0];
    band->DropFrames(2);
    RunFor(0.04);
    RunFor(0.04);
    RunFor(0.04);  // two lost, the third arrives with its counter two further on
    ASSERT_EQ(frames.size(), base + 1);
    EXPECT_EQ(frames.back()[0], (c0 + 3) % 25);

    band->RepeatNextFrame();
    RunFor(0.04);
    ASSERT_EQ(frames.size(), base + 3);
    EXPECT_EQ(frames[base + 1], frames[base + 2]);

    band->ShortenNextFrame(40);
    RunFor(0.04);
    EXPECT_EQ(frames.back().size(), 40u);

    band->CorruptNextFrame();
    RunFor(0.04);
    EXPECT_GE(frames.back()[0], 25);

    const int last = frames[frames.size() - 2][0];
    band->JumpCounter(5);
    RunFor(0.04);
    EXPECT_EQ(frames.back()[0], (last + 2 + 5) % 25);
}

TEST_F(BleCentralSimulatorTest, ACutLinkIsReportedToTheConnectionAndTheStreamStops) {
    Initialise();
    std::vector<std::string> lost;
    central->Connect(band->address(), {.disconnected = [&](const std::string& a) { lost.push_back(a); }});
    RunFor(0.5);
    band->CutLink();
    RunFor(1.0);
    EXPECT_EQ(lost, std::vector<std::string>{band->address()});
    EXPECT_FALSE(central->Connected(band->address()));
}

TEST_F(BleCentralSimulatorTest, DisconnectReportsToItsOwnCallbackOnly) {
    Initialise();
    int dropped = 0;
    std::string closed;
    central->Connect(band->address(), {.disconnected = [&](const std::string&) { ++dropped; }});
    RunFor(0.5);
    central->Disconnect(band->address(), [&](const std::string& a) { closed = a; });
    RunFor(0.2);
    EXPECT_EQ(closed, band->address());
    EXPECT_EQ(dropped, 0);
    bool done = false;
    central->DeInitialise([&] { done = true; });
    RunFor(0.1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(central->Initialised());
}

TEST_F(BleCentralSimulatorTest, AnEngineResetStartsTheCentralOver) {
    Stream();
    platform::Engine::Reset();
    EXPECT_FALSE(central->Initialised());
    EXPECT_FALSE(central->Connected(band->address()));
    Stream();
    RunFor(1.0);
    EXPECT_EQ(frames.size(), 25u);
}

}  // namespace
