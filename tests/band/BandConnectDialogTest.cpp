// The band-lost dialog: kept for the run, opened on a lost band over whatever screen is open
// (the menu's manager hears of it), without holding the clock; back to the band scene (with
// the same band controller and still one dialog) or quitting.
#include <gtest/gtest.h>

#include <string>

#include "TerminalView.h"
#include "band/BandSceneFixture.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"

using namespace bandscene;
using platform::GameObject;

namespace {

const std::string kBand = "C0:FF:EE:00:00:0A";

class BandConnectDialogTest : public BandSceneFixture {
protected:
    void StartRun() override {
        BandSceneFixture::StartRun();
        GrantAll();
        NotTheFirstRun();
        BasicObject::bDeviceSelectable = false;
    }
    BandConnectDialog* Dialog() const { return BandConnectDialog::instance.get(); }
    std::size_t CountOf(bool dialogs) {
        return dialogs ? GameObject::FindObjectsOfType<BandConnectDialog>(true).size()
                       : GameObject::FindObjectsOfType<BandController>(true).size();
    }
    void ConnectToMenu() {
        ASSERT_TRUE(Press("ConnectButton"));
        ASSERT_TRUE(engine().RunUntil([&] { return engine().ActiveSceneIndex() == kMenu; }, 10.0));
        engine().RunFrames(1);
    }
};

TEST_F(BandConnectDialogTest, ABandCutInTheMenuOpensTheDialogOnTheMenusManagerAndLeadsBackToTheBandScene) {
    auto band = AddBand(kBand, "Tervalon R41-000A");
    OpenBandScene();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsOpen());  // hidden on its first frame
    BandController* controller = Controller();
    ConnectToMenu();
    MenuStandIn* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(BasicObject::currentSceneManager.get(), menu);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsOpen());

    platform::LogCapture log;
    band->CutLink();
    RunFor(1.0);
    EXPECT_EQ(menu->connectFails, 1);
    EXPECT_FALSE(info->bBandConnected);
    EXPECT_TRUE(Dialog()->IsOpen());
    EXPECT_TRUE(log.Contains("BasicSceneManager_BluetoothConnectFail_evt"));
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);  // the clock runs on behind it

    // Back to the band scene: the same controller, one dialog, and a new connection from the
    // connect button (the central initialised again, the maker's apps stopped again).
    ASSERT_TRUE(Press("BandSceneButton"));
    EXPECT_FALSE(Dialog()->IsOpen());
    engine().RunFrames(2);
    ASSERT_EQ(engine().ActiveSceneIndex(), BluetoothConnectSceneAsset::kBuildIndex);
    manager = GameObject::FindObjectOfType<BluetoothConnectManager>();
    managerRef = manager;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Controller(), controller);
    EXPECT_EQ(CountOf(false), 1u);
    EXPECT_EQ(CountOf(true), 1u);
    EXPECT_EQ(controller->sceneManager.get(), manager);
    EXPECT_FALSE(manager->bBTInited);
    ConnectToMenu();
    EXPECT_EQ(central->initialiseCount(), 2);
    EXPECT_EQ(server->killCalls, 2);
    EXPECT_TRUE(info->bBandConnected);

    // A second loss opens the same dialog again.
    band->CutLink();
    RunFor(1.0);
    EXPECT_TRUE(Dialog()->IsOpen());
    EXPECT_EQ(Menu()->connectFails, 1);  // the new menu's manager
}

TEST_F(BandConnectDialogTest, ALostBandInTheBandSceneOpensTheDialogWhoseQuitButtonQuits) {
    OpenBandScene();
    manager->OpenPopup(manager->NoBandPopup.get(), true);
    manager->BluetoothConnectFail();
    EXPECT_TRUE(Dialog()->IsOpen());
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 0.001);  // the dialog leaves the clock as it was
    ASSERT_TRUE(Press("QuitAppButton"));
    EXPECT_FALSE(Dialog()->IsOpen());
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(BandConnectDialogTest, TheBandSceneButtonReleasesAHeldClock) {
    OpenBandScene();
    manager->OpenPopup(manager->NoBandPopup.get(), true);
    BasicSceneManager::BluetoothConnectFail_evt.Invoke();
    ASSERT_TRUE(Dialog()->IsOpen());
    ASSERT_TRUE(Press("BandSceneButton"));
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
    EXPECT_EQ(engine().PendingSceneLoad(), BluetoothConnectSceneAsset::kBuildIndex);
}

TEST_F(BandConnectDialogTest, ADisabledDialogDoesNotListenAndASecondDialogRemovesItself) {
    OpenBandScene();
    BandConnectDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->gameObject()->SetActive(false);
    BasicSceneManager::BluetoothConnectFail_evt.Invoke();
    dialog->gameObject()->SetActive(true);
    EXPECT_FALSE(dialog->IsOpen());
    BasicSceneManager::BluetoothConnectFail_evt.Invoke();
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(BasicSceneManager::BluetoothConnectFail_evt.HandlerCount(), 1);

    // The scene builds no second dialog, and a second one made otherwise removes itself.
    BluetoothConnectSceneAsset::BuildBandConnectDialog();
    GameObject::Create("AnotherDialog")->AddComponent<BandConnectDialog>();
    engine().RunFrames(2);
    EXPECT_EQ(CountOf(true), 1u);
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_EQ(BasicSceneManager::BluetoothConnectFail_evt.HandlerCount(), 1);
}

// The open dialog lies over the screen for the terminal too: the screen's controls are behind
// it, its own two buttons are not; closed, it covers nothing.
TEST_F(BandConnectDialogTest, TheOpenDialogCoversTheScreenBehindIt) {
    OpenBandScene();
    TerminalView view;
    auto covered = [&](platform::Button* button) {
        view.Render();
        for (const auto& c : view.Controls())
            if (c.widget.get() == button) return c.covered;
        ADD_FAILURE() << "not listed: " << button->gameObject()->name;
        return false;
    };
    platform::Button* connect = ButtonNamed(manager->hudPanel.get(), "ConnectButton");
    ASSERT_TRUE(connect);
    EXPECT_FALSE(covered(connect));

    BasicSceneManager::BluetoothConnectFail_evt.Invoke();
    ASSERT_TRUE(Dialog()->IsOpen());
    EXPECT_TRUE(covered(connect));
    EXPECT_FALSE(covered(SceneButton("BandSceneButton")));
    EXPECT_FALSE(covered(SceneButton("QuitAppButton")));
    EXPECT_NE(view.Execute("1"), "");  // the first control is the screen's, behind the dialog
}

// A tap reaches the open dialog, not the screen behind it: during a game whose play area takes
// every touch, a tap on either button presses that button alone, and a tap beside them is taken
// by the dialog.
TEST_F(BandConnectDialogTest, ATapOnTheOpenDialogPressesItsOwnButtonAndNothingBehindIt) {
    using platform::PointerEvents;
    OpenBandScene();
    GameObject* screen = SceneKit::Object("GameCanvas");
    screen->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    screen->AddComponent<platform::Canvas>();
    platform::Button* playArea = SceneKit::MakeButton(screen, "PlayArea");
    playArea->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    int touches = 0;
    playArea->onClick.Subscribe([&] { ++touches; });

    BasicSceneManager::BluetoothConnectFail_evt.Invoke();
    ASSERT_TRUE(Dialog()->IsOpen());
    GameObject* connect = Dialog()->_Disconnect_BTScene_btn->gameObject();
    GameObject* quit = Dialog()->_Disconnect_Close_btn->gameObject();
    const platform::Vector2 connectAt = PointerEvents::ScreenPointOf(connect);
    const platform::Vector2 quitAt = PointerEvents::ScreenPointOf(quit);

    PointerEvents::Click({connectAt.x, connectAt.y + 300});  // on the dialog, beside its buttons
    EXPECT_TRUE(Dialog()->IsOpen());
    PointerEvents::Click(quitAt);
    EXPECT_TRUE(engine().QuitRequested());
    EXPECT_EQ(engine().PendingSceneLoad(), -1);
    BasicSceneManager::BluetoothConnectFail_evt.Invoke();
    PointerEvents::Click(connectAt);
    EXPECT_EQ(engine().PendingSceneLoad(), BluetoothConnectSceneAsset::kBuildIndex);
    EXPECT_FALSE(Dialog()->IsOpen());
    EXPECT_EQ(touches, 0);

    // Closed, it lets the screen have its touches again.
    PointerEvents::Click(connectAt);
    EXPECT_EQ(touches, 1);
}

}  // namespace
