// Review of the band link on the simulated central: what the link reports once the app itself
// has closed it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "band/BandController.h"
#include "band/BandTestSupport.h"
#include "core/TrainInfo.h"
#include "native/nf/NF.h"
#include "native/pfilter/nativepFilter.h"
#include "platform/device/BleCentralSimulator.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "session/BasicSceneManager.h"
#include "support/AppFixture.h"

using namespace bandtest;
using platform::BleCentralSimulator;
using platform::GameObject;
using platform::SimulatedBand;

namespace {

class BandReviewTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        nativepFilterReset();
        NFReset();
        central = std::make_shared<BleCentralSimulator>();
        platform::BleCentral::SetCurrent(central);
        band = std::make_shared<SimulatedBand>(SimulatedBand::Options{});
        central->AddPeripheral(band);
        info = GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
        controller = GameObject::Create("BandController")->AddComponent<BandController>();
    }

    // The band connection scene's steps, up to the first frame of the band.
    void Connect() {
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

    std::shared_ptr<BleCentralSimulator> central;
    std::shared_ptr<SimulatedBand> band;
    TrainInfo* info = nullptr;
    BandController* controller = nullptr;
    RecordingSceneManager* scene = nullptr;
};

}  // namespace

// After the app closes the link itself (the brain check's disconnect button) no frame comes any
// more: the band must no longer count as connected, or the next training runs on the last
// score without the band-lost dialog. The closing is no loss, so no dialog opens for it.
TEST_F(BandReviewTest, AClosedLinkNoLongerCountsAsConnected) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(info->bBandConnected);
    int raised = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });

    controller->CloseConnection();
    RunFor(2.0);
    const auto frames = controller->frameStats().accepted;
    RunFor(2.0);

    EXPECT_EQ(controller->frameStats().accepted, frames);
    EXPECT_FALSE(central->Connected(band->address()));
    EXPECT_FALSE(info->bBandConnected);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(scene->Count("BluetoothConnectFail"), 0);
}
