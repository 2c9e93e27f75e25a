/*
 * Checks what opening the menu does to the shared training state, what its buttons, switch and
 * popup change, and the protocol choice scene that leads back to it. A test writes PlayerInfo,
 * BasicObject, the screen size or the server double first and then opens the menu, because the
 * manager reads them as the scene starts. Presses act on the shared values at once, while a scene
 * change takes effect when frames run. A player protocol of -1 raises the question popup, so tests
 * about other things set a protocol first.
 */
#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "platform/engine/Random.h"
#include "platform/media/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toggle.h"
#include "scenes/MenuSceneAsset.h"
#include "scenes/SelectSceneAsset.h"
#include "session/MenuSceneManager.h"
#include "session/SelectSceneManager.h"
#include "session/SessionFixture.h"

using namespace platform;

namespace {

// Answers with the fake's online flag, so a caller still sees success or failure as set there. The
// anonymous namespace keeps this class apart from the one of the same name in ExtraFixture.h.
class CountingServer : public FakeServer {
public:
    int protocolReports = 0;
    bool SendProtocolResult() override {
        ++protocolReports;
        return online;
    }
};

class MenuTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Resources::SetRoot(NT_ASSET_DIR);
        // The counting server takes the fixture's place.
        GameObject::Destroy(server->gameObject());
        // The shared pointer is emptied before the new server is created and filled afterwards, so
        // it does not go on naming the destroyed one. DontDestroyOnLoad then carries the counter
        // through the scene loads of a test.
        ServerLink::instance.reset();
        auto* go = GameObject::Create("Server");
        counting = go->AddComponent<CountingServer>();
        ServerLink::instance = counting;
        GameObject::DontDestroyOnLoad(go);
        RunFrames(1);
        engine().RegisterScene(5, "Menu", &MenuSceneAsset::Build);
        engine().RegisterScene(20, "Select", &SelectSceneAsset::Build);
        // A plain manager is enough for the check scene: the tests need its index to become
        // active, not a running check.
        engine().RegisterScene(18, "Examine", [] { SceneKit::MakeManager<PlainSceneManager>(); });
        player = PlayerInfo::Instance();
    }
    // The pointer belongs to this opening of the menu; a test that opens it again takes the new
    // one.
    MenuSceneManager* OpenMenu() {
        engine().LoadSceneNow(5);
        RunFrames(1);
        return GameObject::FindObjectOfType<MenuSceneManager>();
    }
    CountingServer* counting = nullptr;
    PlayerInfo* player = nullptr;
};

TEST_F(MenuTest, OpeningTheMenuEndsTheServerSetRestoresTheProtocolAndAsksWhenThereIsNone) {
    // Leftovers of a server set: protocol 8 must give way to the player's own value, here -1 for
    // none chosen.
    BasicObject::bServerSetTraining = true;
    BasicObject::trainingProtocol = 8;
    player->Player_trainingProtocol_Data = -1;
    auto* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(BasicObject::bServerSetTraining);
    EXPECT_EQ(BasicObject::trainingProtocol, -1);
    EXPECT_TRUE(m->trainingProtocolPopup->activeInHierarchy());
    EXPECT_EQ(Scale(), 0.001);
    std::string asked = m->trainingProtocolPopup->GetChild(0)->GetComponent<Text>()->text;
    EXPECT_EQ(asked, LocalizationManager::Instance()->GetLocalizedValue(3));
    // Its two answers are the only ways on: by hand or by the brain check.
    std::vector<std::string> buttons;
    // Collects the buttons under the popup in tree order, so an added third button fails the test
    // just as a missing one does.
    m->trainingProtocolPopup->ForEachInTree([&](GameObject* g) {
        if (g->GetComponent<Button>()) buttons.push_back(g->name);
    });
    EXPECT_EQ(buttons, (std::vector<std::string>{"YesButton", "NoButton"}));

    player->Player_trainingProtocol_Data = 2;
    m = OpenMenu();
    EXPECT_FALSE(m->trainingProtocolPopup->activeInHierarchy());
    // With a protocol already chosen the popup is raised by hand, and its text is entry 4 instead
    // of 3.
    m->TrainingProtocolButtonClicked();
    EXPECT_EQ(m->trainingProtocolPopup->GetChild(0)->GetComponent<Text>()->text,
              LocalizationManager::Instance()->GetLocalizedValue(4));
}

TEST_F(MenuTest, ServerSetIconsCarryTheSmrMarksOnTheLastEntries) {
    player->Player_trainingProtocol_Data = 1;
    BasicObject::iServerSetTrainCount = 5;
    // Five entries are in use and -1 fills the rest. The marks go by position from the end: with
    // smrlb at 2, entries 5 - 2 = 3 and 4 carry them.
    BasicObject::trainingOrder = {7, 12, 0, 3, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    counting->smrlb = 2;
    auto* m = OpenMenu();
    GameObject* row = m->ServerSetIcon_QRVContainer.get();
    ASSERT_EQ(row->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        bool marked = i >= 3;
        // Children 0 and 2 of an icon are its marks and child 1 is the picture, whose number is
        // padded: training 7 gives TrainIcon_07.
        EXPECT_EQ(row->GetChild(i)->GetChild(0)->activeSelf(), marked) << i;
        EXPECT_EQ(row->GetChild(i)->GetChild(2)->activeSelf(), marked) << i;
    }
    auto* icon = row->GetChild(0)->GetChild(1)->GetComponent<RawImage>();
    ASSERT_NE(icon->texture, nullptr);
    EXPECT_EQ(icon->texture->path, "TrainIcons/TrainIcon_07");
}

TEST_F(MenuTest, CanvasMatchesTheWidthBelowSixteenByNine) {
    player->Player_trainingProtocol_Data = 1;
    // The ratios are 2.22, 1.6 and exactly 16:9, about 1.78. The exact ratio still matches the
    // height; 1.6 lies below it and matches the width.
    struct Case {
        int w, h;
        float match;
    } cases[] = {{2400, 1080, 1.0f}, {1920, 1200, 0.0f}, {1920, 1080, 1.0f}};
    for (auto& c : cases) {
        Screen::SetResolution(c.w, c.h);
        auto* m = OpenMenu();
        EXPECT_EQ(m->canvasScaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
}

TEST_F(MenuTest, SwitchOffRestoresThePlayersProtocolNotThePrevious) {
    player->Player_trainingProtocol_Data = 2;
    auto* m = OpenMenu();
    // The menu opened with 2, so a switch that remembered the value before its press would bring
    // back 5.
    BasicObject::trainingProtocol = 5;  // changed by something else meanwhile
    m->_SMR_LowBeta_tog->Press();
    EXPECT_EQ(BasicObject::trainingProtocol, 8);
    m->_SMR_LowBeta_tog->Press();
    EXPECT_EQ(BasicObject::trainingProtocol, 2);
}

TEST_F(MenuTest, BrainCheckDrawsThreeDifferentPicturesAndStartsAtTheFirstRun) {
    player->Player_trainingProtocol_Data = 1;
    auto* m = OpenMenu();
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        // Fixed seeds make the draws repeatable. The fifty rounds look for a repeated picture or a
        // number outside 0 to 12.
        Random::InitState(seed);
        BasicSceneManager::iCurExamineNum = 2;  // left over from an earlier check
        // No frame runs inside the loop, so the scene change stays pending and m remains usable
        // for all the seeds.
        m->StartBrainCheck();
        auto& n = BasicSceneManager::examineImgNumbers;
        EXPECT_TRUE(n[0] != n[1] && n[1] != n[2] && n[0] != n[2]) << seed;
        for (int v : n) EXPECT_TRUE(v >= 0 && v < 13);
        EXPECT_EQ(BasicSceneManager::iCurExamineNum, 0);
    }
    RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 18);
}

TEST_F(MenuTest, EachVideoButtonNamesTheVideoItOpens) {
    player->Player_trainingProtocol_Data = 1;
    struct Case {
        int trainingNumber;
        int videoNum;
        const char* label;
    } cases[] = {{4, 1, "Meditation 1"}, {5, 2, "Meditation 2"}, {6, 3, "Growth"},
                 {7, 4, "Hormone balance"}, {15, 5, "Prayer"}};
    for (const auto& c : cases) {
        OpenMenu();
        const std::string button = "Train_" + std::to_string(c.trainingNumber);
        auto* label = BasicObject::getChildObject(Obj(button), "Text")->GetComponent<Text>();
        EXPECT_EQ(label->text, c.label) << button;
        // Cleared so that the number left by the previous button cannot pass for this one's.
        info->videoNum = -1;
        ASSERT_TRUE(Press(button)) << button;
        EXPECT_EQ(info->videoNum, c.videoNum) << button;
    }
}

TEST_F(MenuTest, AButtonForASceneNotInTheBuildOpensNothing) {
    player->Player_trainingProtocol_Data = 1;
    OpenMenu();
    LogCapture log;
    ASSERT_TRUE(Press("Scene_35") || !engine().HasScene(35));
    // Once scene 35 is registered there is nothing missing to test, so the test skips instead of
    // failing.
    if (engine().HasScene(35)) GTEST_SKIP() << "scene 35 is built";
    // Two seconds give a delayed load time to happen before the menu is checked to be still open.
    RunFor(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);
    EXPECT_FALSE(Shown("LoadingPopup"));
    EXPECT_TRUE(log.Contains("not in this build"));
}

TEST_F(MenuTest, ProtocolChoiceTakesTheLastToggleOnAndAlwaysTellsTheServer) {
    player->Player_trainingProtocol_Data = 1;
    engine().LoadSceneNow(20);
    RunFrames(1);
    auto* s = GameObject::FindObjectOfType<SelectSceneManager>();
    ASSERT_EQ(s->toggles.size(), 3u);
    // Two toggles are on at OK; the later one, index 2, wins and gives protocol 3, one above its
    // index.
    s->toggles[0]->SetIsOn(true);
    s->toggles[2]->SetIsOn(true);
    s->OKButtonClicked();
    EXPECT_EQ(player->Player_trainingProtocol_Data, 3);
    EXPECT_EQ(BasicObject::trainingProtocol, 3);
    EXPECT_EQ(counting->protocolReports, 1);
    RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);

    engine().LoadSceneNow(20);
    RunFrames(1);
    // The earlier pointer belongs to the closed scene, hence the new lookup. With no toggle on,
    // the protocol stays 3 but the report still goes out.
    GameObject::FindObjectOfType<SelectSceneManager>()->OKButtonClicked();  // none on
    EXPECT_EQ(player->Player_trainingProtocol_Data, 3);
    EXPECT_EQ(counting->protocolReports, 2);
}

}  // namespace
