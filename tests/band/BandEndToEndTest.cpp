// The band from the air to the record file: the simulated band (with decoys) on the simulated
// central, the band link driven the way the band connection scene drives it, the real native
// signal libraries, and the EEG record through DataManager.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "band/BandController.h"
#include "band/BandTestSupport.h"
#include "core/CryptManager.h"
#include "core/DataManager.h"
#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "native/nf/NF.h"
#include "native/pfilter/EegFilterChain.h"
#include "native/pfilter/nativepFilter.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "session/BasicSceneManager.h"
#include "support/AppFixture.h"
#include "support/RecordFileReader.h"

using namespace bandtest;
using platform::BleCentralSimulator;
using platform::GameObject;
using platform::SimulatedBand;

namespace {

class BandEndToEndTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        nativepFilterReset();
        NFReset();
        CryptManager::privateKey = "Rk7Qw2Zp9XbL4mNc8VdT1sHy6GjE3uAo5KfW0iP";
        BasicObject::userId = "u01";
        BasicObject::trainingLevel = 1;
        central = std::make_shared<BleCentralSimulator>();
        platform::BleCentral::SetCurrent(central);
        info = GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
        store = GameObject::Create("DataManager")->AddComponent<DataManager>();
        controller = GameObject::Create("BandController")->AddComponent<BandController>();
    }

    void AddBand(SimulatedBand::Options o = {}) {
        band = std::make_shared<SimulatedBand>(o);
        central->AddPeripheral(band);
    }

    // Steps of the band connection scene: scan after the ready routine, connect to the first band
    // reported, the MTU 0.5 s after the band connected, the subscription 1 s after the MTU answer.
    void ConnectLikeTheBandScene() {
        scene = GameObject::Create("BluetoothConnectManager")->AddComponent<RecordingSceneManager>();
        controller->sceneManager = scene;
        scene->onEvent = [this](const std::string& e) {
            auto& clock = platform::Engine::Get().clock();
            if (e == "BTInited done") controller->StartScan();
            if (e.rfind("AddPeripheral", 0) == 0 && controller->tervalonAddress.empty())
                controller->TryConnect(scene->lastName, scene->lastAddress);
            if (e.rfind("BTConnected", 0) == 0) clock.AfterGame(0.5, [this] { controller->StartRequestMTU(); });
            if (e == "StartBTSubscribe") {
                info->bBandConnected = true;
                clock.AfterGame(1.0, [this] { controller->StartSubscribe(); });
            }
        };
        controller->InitBluetooth();
        ASSERT_TRUE(engine().RunUntil([&] { return controller->frameStats().accepted > 0; }, 10.0));
    }

    // A band whose two channels carry an alpha rhythm of `alphaUv`, connected and settled, the
    // protocol Alpha at level 5.
    void ConnectAlphaBand(double alphaUv) {
        BasicObject::trainingProtocol = 1;
        BasicObject::trainingLevel = 5;
        SimulatedBand::Options o;
        o.signal.channels[0].alphaUv = alphaUv;
        o.signal.channels[1].alphaUv = alphaUv;
        AddBand(o);
        ASSERT_NO_FATAL_FAILURE(ConnectLikeTheBandScene());
        RunFor(3.0);  // the filter settles
    }

    // Average score over `seconds` epochs.
    double MeanScore(int seconds) {
        double sum = 0;
        for (int s = 0; s < seconds; ++s) {
            const auto epochs = controller->frameStats().epochs;
            EXPECT_TRUE(engine().RunUntil([&] { return controller->frameStats().epochs > epochs; }, 2.0));
            sum += controller->GetCurScore();
        }
        return sum / seconds;
    }

    std::shared_ptr<BleCentralSimulator> central;
    std::shared_ptr<SimulatedBand> band;
    TrainInfo* info = nullptr;
    DataManager* store = nullptr;
    BandController* controller = nullptr;
    RecordingSceneManager* scene = nullptr;
};

TEST_F(BandEndToEndTest, TheBandIsFoundAmongDecoysConnectedAndStreamsEpochs) {
    central->AddPeripheral(std::make_shared<SimulatedBand>(SimulatedBand::Decoy("Mi Smart Band 5", "DE:C0:00:00:00:02")));
    central->AddPeripheral(std::make_shared<SimulatedBand>(SimulatedBand::Decoy("TERVALON", "DE:C0:00:00:00:03")));
    SimulatedBand::Options silent = SimulatedBand::Decoy("Tervalon R41-0009", "DE:C0:00:00:00:04");
    silent.advertisingData.reset();
    central->AddPeripheral(std::make_shared<SimulatedBand>(silent));
    AddBand();
    ConnectLikeTheBandScene();

    for (const auto& e : scene->events) {
        if (e.rfind("AddPeripheral", 0) == 0) {
            EXPECT_NE(e.find(band->address()), std::string::npos) << e;
        }
    }
    EXPECT_EQ(controller->tervalonAddress, band->address());
    EXPECT_EQ(band->startCount(), 1);
    EXPECT_EQ(central->Mtu(band->address()), 185);
    EXPECT_FALSE(central->Scanning());

    RunFor(3.0);
    EXPECT_GE(controller->frameStats().epochs, 2u);
    EXPECT_EQ(controller->frameStats().accepted, band->notificationsSent());
    EXPECT_EQ(controller->frameStats().filled, 0u);

    // Frames lost on the air are filled, a short and a corrupt frame are discarded.
    band->DropFrames(3);
    RunFor(0.5);
    band->ShortenNextFrame(30);
    RunFor(0.1);
    band->CorruptNextFrame();
    RunFor(0.1);
    EXPECT_EQ(controller->frameStats().filled, 3u + 2u);
    EXPECT_EQ(controller->frameStats().shortFrames, 1u);
    EXPECT_EQ(controller->frameStats().corrupt, 1u);

    // The band goes away: the open screen hears of it.
    band->CutLink();
    RunFor(1.0);
    EXPECT_FALSE(info->bBandConnected);
    EXPECT_EQ(scene->Count("BluetoothConnectFail"), 1);
}

TEST_F(BandEndToEndTest, ASampleIndexChannelReachesTheRecordFileWithNoSampleLostDoubledOrReordered) {
    SimulatedBand::Options o;
    o.signal.sampleIndexChannel = 2;
    AddBand(o);
    ConnectLikeTheBandScene();
    RunFor(1.3);

    // A recording training of about four seconds.
    BasicObject::bEegFileUpload = true;
    info->StartTrain("VEK-Ace", 0);
    controller->StartTrain();
    BasicObject::bTraining = true;
    const auto epochsBefore = controller->frameStats().epochs;
    RunFor(4.2);
    BasicObject::bTraining = false;
    const auto blocks = controller->frameStats().epochs - epochsBefore;
    ASSERT_GE(blocks, 4u);
    AdvanceWallClock(5);
    info->StopTrain();
    controller->StopTrain();

    std::string problem;
    const auto record = RecordFileReader::ReadFile(info->filePath, CryptManager::privateKey, &problem);
    ASSERT_TRUE(record) << problem;
    EXPECT_EQ(record->TotalSampleCount(), static_cast<long long>(250 * blocks));
    ASSERT_EQ(record->blocks.size(), blocks);

    // Channel 2 as recorded: the "B" lines in order.
    std::vector<std::string> recorded;
    for (const auto& block : record->blocks) recorded.insert(recorded.end(), block.ch2.begin(), block.ch2.end());
    ASSERT_EQ(recorded.size(), 250 * blocks);

    // The same sample-index stream, through the same conversion and a filter chain of its own.
    native::EegFilterChain chain;
    std::vector<double> expected;
    platform::SimulatedBandSignal indexSignal(o.signal);
    for (std::int64_t n = 0; n < static_cast<std::int64_t>(250 * (epochsBefore + blocks)); n += 10) {
        double in[10], out[10];
        for (int k = 0; k < 10; ++k) {
            std::uint8_t b[3];
            SimulatedBand::EncodeSample(indexSignal.SampleIndexValue(n + k), b);
            in[k] = parsingData(b[0], b[1], b[2]);
        }
        chain.Process(in, 10, out);
        expected.insert(expected.end(), out, out + 10);
    }
    const std::size_t first = 250 * epochsBefore;
    for (std::size_t j = 0; j < recorded.size(); ++j)
        ASSERT_EQ(recorded[j], NumberFormat::F5(expected[first + j])) << "sample " << first + j;
}

TEST_F(BandEndToEndTest, TheScoreRisesWhenTheAlphaRhythmGrows) {
    ASSERT_NO_FATAL_FAILURE(ConnectAlphaBand(0.0));
    const double weak = MeanScore(8);

    band->signal().channel(1).alphaUv = 20.0;
    band->signal().channel(2).alphaUv = 20.0;
    RunFor(2.0);
    const double strong = MeanScore(8);
    EXPECT_GT(strong, weak + 2.0) << "weak " << weak << " strong " << strong;
    EXPECT_TRUE(controller->IsBrainValid());
}

// After the app closes the link itself (the brain check's disconnect button) no frame comes any
// more: the band must no longer count as connected, or the next training runs on the last
// score without the band-lost dialog. The closing is no loss, so no dialog opens for it.
TEST_F(BandEndToEndTest, AClosedLinkNoLongerCountsAsConnected) {
    BasicObject::trainingProtocol = 1;
    AddBand();
    ASSERT_NO_FATAL_FAILURE(ConnectLikeTheBandScene());
    ASSERT_TRUE(info->bBandConnected);
    RunFor(3.0);  // the filter settles
    ASSERT_TRUE(controller->IsBrainValid());
    int raised = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });

    controller->CloseConnection();
    RunFor(2.0);
    const auto frames = controller->frameStats().accepted;
    RunFor(2.0);

    EXPECT_EQ(controller->frameStats().accepted, frames);
    EXPECT_FALSE(central->Connected(band->address()));
    EXPECT_FALSE(info->bBandConnected);
    EXPECT_FALSE(controller->IsBrainValid());  // no latest epoch stands for the trainee now
    EXPECT_EQ(controller->GetCurScore(), 0.0);
    EXPECT_EQ(controller->GetCurMentalState(), 0.0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(scene->Count("BluetoothConnectFail"), 0);
}

// A lost band sends nothing more: its last epoch no longer stands for the trainee. A training
// left running behind the band-lost dialog adds no frozen score, a brain check counts no second
// as valid, and the mental state reads 0, until the band is back and new epochs arrive.
TEST_F(BandEndToEndTest, ALostLinkClearsTheLastEpochsValuesUntilNewEpochsArrive) {
    ASSERT_NO_FATAL_FAILURE(ConnectAlphaBand(20.0));
    ASSERT_TRUE(controller->IsBrainValid());
    ASSERT_GT(controller->GetCurScore(), 0.0);
    ASSERT_NE(controller->GetCurMentalState(), 0.0);
    int raised = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });

    band->CutLink();
    RunFor(2.0);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(info->bBandConnected);
    EXPECT_FALSE(controller->IsBrainValid());
    EXPECT_EQ(controller->GetCurScore(), 0.0);
    EXPECT_EQ(controller->GetCurMentalState(), 0.0);
    RunFor(5.0);
    EXPECT_EQ(controller->GetCurScore(), 0.0);

    // The band again, connected as the band scene does it: new epochs bring new values.
    controller->tervalonAddress.clear();
    const auto epochs = controller->frameStats().epochs;
    ASSERT_NO_FATAL_FAILURE(ConnectLikeTheBandScene());
    ASSERT_TRUE(engine().RunUntil([&] { return controller->frameStats().epochs > epochs + 3; }, 15.0));
    EXPECT_TRUE(controller->IsBrainValid());
    EXPECT_GT(controller->GetCurScore(), 0.0);
}

}  // namespace
