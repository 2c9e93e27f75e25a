// The scene base: set-up, popups and the held clock, scene switching, training numbers, the
// server set, labels, the minutes dropdown and the band values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/EffectAnimController.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "SessionFixture.h"

using platform::GameObject;

namespace {

// The scene most tests open. It is the scene of training number 8, which is why server sets filled
// with 8 stay in it.
constexpr int kTrain = 15;

// Each test opens a scene, drives its manager through buttons or direct calls, and reads the
// popups, the clock scale and the active scene. Much of the state is static in BasicObject and has
// to be set before the scene opens wherever set-up reads it.
class SceneNavigationTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        RegisterTrainScene(kTrain);
    }
    // Looks the dropdown up anew at each call, because a scene load replaces it. Gives null when
    // the scene has none.
    platform::Dropdown* MinutesDropdown() {
        GameObject* go = Obj("TrainMinDropdown");
        return go ? go->GetComponent<platform::Dropdown>() : nullptr;
    }
    // Returns a marker text for a missing dropdown or caption, so that the comparison fails
    // readably instead of crashing.
    std::string Caption() {
        auto* d = MinutesDropdown();
        return d && d->captionText ? d->captionText->text : "<none>";
    }
};

TEST_F(SceneNavigationTest, SetUpRegistersTheManagersAndFindsTheWidgets) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    ASSERT_NE(m, nullptr);
    // A training manager registers in both places; a plain one, further down, only in the first.
    EXPECT_EQ(BasicObject::currentSceneManager.get(), m);
    EXPECT_EQ(BasicObject::currentTrainSceneManager.get(), m);
    EXPECT_TRUE(m->hudPanel && m->popupPanel && m->pausePopup && m->pausePopupTraining);
    EXPECT_TRUE(m->loadingPopup && m->loadingSpinner && m->serverSetCompletePopup && m->multiLoginPopup);
    EXPECT_TRUE(m->configPopup && m->disconnectPopup && m->uploadingPopup && m->uploadFailPopup);
    EXPECT_TRUE(m->timeText && m->curScoreText && m->trainMinDropdown && m->audioSource && m->startButton);
    // This scene has no such text. Set-up leaves the reference empty and carries on, so code using
    // it must check first.
    EXPECT_FALSE(m->bestScoreText);
    // Slots count from 0 and object names from 1: slot 0 holds MsgPopup1 and slot 2 holds
    // MsgPopup3. The fourth slot stays empty.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m->uploadMsgControllers[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(m->uploadMsgControllers[static_cast<std::size_t>(i)]->name, "MsgPopup" + std::to_string(i + 1));
    }
    EXPECT_FALSE(m->uploadMsgControllers[3]);
    EXPECT_EQ(m->bandController.get(), band);

    // A plain screen registers as the current manager; the training one stays as it was.
    engine().LoadSceneNow(5);
    auto* menu = GameObject::FindObjectOfType<PlainSceneManager>();
    EXPECT_EQ(BasicObject::currentSceneManager.get(), menu);
    // The load destroyed the training manager along with its scene, so the reference reads null,
    // and the plain manager doesn't put itself in its place.
    EXPECT_FALSE(BasicObject::currentTrainSceneManager);
}

TEST_F(SceneNavigationTest, PopupsShowOneAtATimeAndHoldTheClockOnlyWhenAsked) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // The second argument says whether the popup holds the clock.
    m->OpenPopup(m->pausePopup.get(), true);
    EXPECT_TRUE(Shown("PopupPanel"));
    EXPECT_TRUE(Shown("PausePopup"));
    // Held means a scale of 0.001, not 0: game time nearly stops but still advances.
    EXPECT_DOUBLE_EQ(Scale(), 0.001);

    // Opening with false also releases a hold left by the popup it replaces, so the clock follows
    // the popup shown last.
    m->OpenPopup(m->configPopup.get(), false);
    EXPECT_FALSE(Shown("PausePopup"));
    EXPECT_TRUE(Shown("ConfigPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);

    // A message popup shows with its group, and goes when another popup opens.
    GameObject* msg2 = m->uploadMsgControllers[1].get();
    m->OpenPopup(msg2, true);
    // The message popup sits inside a group, so its own active flag isn't enough; the hierarchy
    // check also fails when the group is hidden.
    EXPECT_TRUE(msg2->activeInHierarchy());
    EXPECT_FALSE(Shown("ConfigPopup"));
    m->OpenPopup(m->uploadFailPopup.get(), false);
    EXPECT_FALSE(msg2->activeInHierarchy());
    EXPECT_TRUE(Shown("UploadFailPopup"));

    // Counts the panel's direct children, which also catches a popup the checks above don't name.
    int shown = 0;
    for (int i = 0; i < m->popupPanel->childCount(); ++i)
        if (m->popupPanel->GetChild(i)->activeSelf()) ++shown;
    EXPECT_EQ(shown, 1);

    // Opened with a hold so that ClosePopup has one to release.
    m->OpenPopup(m->pausePopup.get(), true);
    m->ClosePopup();
    EXPECT_FALSE(Shown("PopupPanel"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);

    // The config button and its OK hold and release the clock.
    m->ConfigButtonClicked();
    EXPECT_TRUE(Shown("ConfigPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    ASSERT_TRUE(PressIn("ConfigPopup", "ConfigOkButton"));
    EXPECT_FALSE(Shown("PopupPanel"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
}

TEST_F(SceneNavigationTest, PausePopupButtonsEachActOnce) {
    int menuLoads = 0;
    // Registers the menu again with a counter, so the test can tell one load from two.
    engine().RegisterScene(5, "Menu", [&] {
        ++menuLoads;
        SceneKit::MakeManager<PlainSceneManager>();
    });
    OpenTrainScene(kTrain);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_FALSE(Shown("NextServerSetButton"));  // outside a server set
    // The popup is named because several popups have buttons of the same name, such as ExitButton.
    ASSERT_TRUE(PressIn("PausePopup", "ContinueButton"));
    EXPECT_FALSE(Shown("PopupPanel"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);

    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopup", "ExitButton"));
    // Checked before any frame runs: the clock is released by the press itself, not by the scene
    // load after it.
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    RunFrames(2);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);
    // A button connected twice could load the menu a second time.
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(SceneNavigationTest, GotoSceneClearsTheTrainingAndTheHeldClock) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(Press("PauseButton"));
    // Once training has started, the pause button opens this popup instead of PausePopup.
    ASSERT_TRUE(PressIn("PausePopupTraining", "ExitButton"));
    // Flag and clock are reset at once, while the scene changes on a later frame. The next scene
    // must not start with a held clock or a training still marked as running.
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    (void)m;
    RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);

    // Pairs each way out of a scene with the scene number it must lead to.
    struct Case {
        void (BasicSceneManager::*op)();
        int scene;
    } cases[] = {{&BasicSceneManager::GotoMenu, 5},
                 {&BasicSceneManager::OpenTrainReport, 3},
                 {&BasicSceneManager::OpenMentalReportScene, 2},
                 {&BasicSceneManager::OpenRoc, 4},
                 {&BasicSceneManager::ReloadScene, kTrain}};
    for (const Case& c : cases) {
        TestTrainSceneManager* t = OpenTrainScene(kTrain);
        // Pausing holds the clock, so each way out has something to release.
        t->PauseButtonClicked();
        (t->*c.op)();
        EXPECT_DOUBLE_EQ(Scale(), 1.0);
        RunFrames(1);
        EXPECT_EQ(engine().ActiveSceneIndex(), c.scene);
    }
}

TEST_F(SceneNavigationTest, OpenTrainShowsTheSpinningLoadingPopupThenLoadsHalfASecondLater) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    m->OpenPopup(m->pausePopup.get(), true);
    // The argument is a scene number, unlike LoadTrainScene, which takes a training number.
    m->OpenTrain(3);
    EXPECT_TRUE(Shown("LoadingPopup"));
    EXPECT_FALSE(Shown("PausePopup"));
    // The pause popup's hold has to go, as the loading popup opens without one.
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    RunFor(0.25);
    // The spinner turns 180 degrees a second, so a quarter of a second gives 45, read as 360 - 45
    // = 315. The tolerance allows for frame steps.
    EXPECT_NEAR(m->loadingSpinner->transform().localEulerAngles().z, 315.0f, 2.0f);  // an eighth turn clockwise
    EXPECT_EQ(engine().ActiveSceneIndex(), kTrain);
    // 0.25 and 0.3 make 0.55 seconds, just past the half second after which the scene loads.
    RunFor(0.3);
    EXPECT_EQ(engine().ActiveSceneIndex(), 3);
}

TEST_F(SceneNavigationTest, TrainingNumbersMapToScenesAndVideoNumbers) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    struct Case {
        // Numbers 4 to 7 and 15 share scene 17 and differ only in the video number, 1 to 5.
        // Numbers outside 0 to 15 give 0, which is the login scene and so no training, and callers
        // must check for it.
        int no, scene, video;
    } cases[] = {{0, 11, -1},  {1, 12, -1},  {2, 13, -1},  {3, 14, -1}, {4, 17, 1},  {5, 17, 2},
                 {6, 17, 3},   {7, 17, 4},   {8, 15, -1},  {9, 7, -1},  {10, 6, -1}, {11, 9, -1},
                 {12, 16, -1}, {13, 10, -1}, {14, 8, -1},  {15, 17, 5}, {16, 0, -1}, {-1, 0, -1},
                 {1000, 0, -1}};
    for (const Case& c : cases) {
        // Reset for each row, so that a video number left by the row before can't pass for this
        // one.
        info->videoNum = -1;
        EXPECT_EQ(m->GetTrainSceneNum(c.no), c.scene) << c.no;
        EXPECT_EQ(info->videoNum, c.video) << c.no;
    }
}

TEST_F(SceneNavigationTest, ProtocolLabelsByEditionProtocolAndLanguage) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // The label depends on edition, protocol and language together. Protocol 1 reads differently
    // in the two editions, and the Russian text of protocol 8 differs only by a space. An unknown
    // protocol (0, 9, -1) or language (-1, 5) gives an empty text.
    struct Case {
        bool xv;
        int protocol, lang;
        const char* label;
    } cases[] = {
        {true, 1, 0, "알파"},           {true, 1, 2, "阿尔法"},          {true, 1, 1, "Alpha"},
        {true, 1, 3, "アルファ"},       {true, 1, 4, "Альфа"},           {false, 1, 0, "휴식"},
        {false, 1, 2, "休息"},          {false, 1, 1, "Alpha"},          {false, 1, 3, "休憩"},
        {false, 1, 4, "Расслаб"},       {true, 2, 4, "SMR"},             {false, 2, 0, "주의력"},
        {false, 2, 2, "注意力"},        {false, 2, 3, "注意力"},         {false, 2, 4, "Вним"},
        {true, 3, 0, "저베타"},         {true, 3, 2, "低贝塔值"},        {true, 3, 1, "low beta"},
        {true, 3, 3, "低ベータ"},       {true, 3, 4, "низкая бета"},     {false, 3, 0, "집중력"},
        {false, 3, 2, "集中力"},        {false, 3, 3, "集中力"},         {false, 3, 4, "Концентр"},
        {false, 4, 0, "고알파"},        {true, 4, 2, "高阿尔法"},        {false, 4, 1, "high alpha"},
        {false, 4, 3, "ハイアルファ"},  {false, 4, 4, "высокая альфа"},  {false, 5, 0, "저알파"},
        {false, 5, 2, "低阿尔法"},      {false, 5, 1, "low alpha"},      {false, 5, 3, "低アルファ"},
        {false, 5, 4, "низкая альфа"},  {false, 6, 0, "중베타"},         {false, 6, 2, "中期测试版"},
        {false, 6, 1, "mid beta"},      {false, 6, 3, "ミッドベータ版"}, {false, 6, 4, "средняя бета"},
        {false, 7, 0, "알파/세타"},     {false, 7, 2, "α/θ"},            {false, 7, 1, "alpha/theta"},
        {false, 7, 3, "アルファ/シータ"}, {false, 7, 4, "альфа/тета"},   {true, 8, 0, "SMR/저베타"},
        {true, 8, 2, "SMR/低贝塔值"},   {true, 8, 1, "SMR/low beta"},    {true, 8, 3, "SMR/低ベータ"},
        {true, 8, 4, "SMR/низкаябета"}, {false, 8, 4, "SMR/низкая бета"}, {false, 8, 1, "SMR/low beta"},
        {false, 0, 1, ""},              {false, 9, 1, ""},               {false, -1, 1, ""},
        {false, 1, -1, ""},             {false, 1, 5, ""},
    };
    BasicObject::iTmpLangNum = -1;  // no screens' language either: language -1 names none
    // One manager serves for the whole table because the label is worked out from the static
    // values at each call.
    for (const Case& c : cases) {
        BasicObject::bXvVersion = c.xv;
        BasicObject::trainingProtocol = c.protocol;
        BasicObject::langNum = c.lang;
        EXPECT_EQ(m->GetProtocolStr(), c.label) << c.xv << " " << c.protocol << " " << c.lang;
    }
}

TEST_F(SceneNavigationTest, ProtocolTextShowsTheLabelOnTheFirstFrame) {
    // Set before the scene opens, because the text is written during its first frame.
    BasicObject::trainingProtocol = 2;
    BasicObject::langNum = 1;
    OpenTrainScene(kTrain);
    EXPECT_EQ(TextOf("ProtocolText"), "SMR");
}

// A login reply sets the language only for Chinese; otherwise the label follows the screens'
// language, as every text chosen by language does while none is in force.
TEST_F(SceneNavigationTest, ProtocolTextFollowsTheScreensLanguageWhileTheLoginSetNone) {
    BasicObject::trainingProtocol = 2;
    // With -1 no login language is in force, so the screens' language decides: 0 gives the Korean
    // label.
    BasicObject::langNum = -1;
    BasicObject::iTmpLangNum = 0;
    OpenTrainScene(kTrain);
    EXPECT_EQ(TextOf("ProtocolText"), "주의력");
    // Changing the screens' language shows at the next call, with no need to reopen the scene.
    BasicObject::iTmpLangNum = 1;
    EXPECT_EQ(static_cast<BasicSceneManager*>(BasicObject::currentSceneManager.get())->GetProtocolStr(), "SMR");
}

TEST_F(SceneNavigationTest, MinutesDropdownCaptionAndSavedMinutes) {
    // What is saved is the position in the list, not the minutes: 2 stands for the third option,
    // 15 minutes.
    SaveMinutes(kTrain, 2);
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    platform::Dropdown* d = MinutesDropdown();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->options.size(), 4u);
    // The options go up in steps of five: position n stands for 5 * (n + 1) minutes.
    EXPECT_EQ(d->options[0].text, "5 min");
    EXPECT_EQ(d->options[3].text, "20 min");
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(Caption(), " min      15");  // written at the end of the first frame
    // A second handler would save and set the length twice for each choice.
    EXPECT_EQ(d->onValueChanged.HandlerCount(), 1);

    ASSERT_TRUE(d->Choose(3));
    EXPECT_EQ(Caption(), " min      20");
    // 20 minutes times 60. The length is kept in seconds.
    EXPECT_EQ(m->iTrainSec, 1200);
    EXPECT_EQ(SavedMinutes(kTrain), 3);
    // Choosing the same minutes again is no change: the caption keeps its form.
    ASSERT_TRUE(d->Choose(3));
    EXPECT_EQ(Caption(), " min      20");
    ASSERT_TRUE(d->Choose(0));
    EXPECT_EQ(Caption(), " min      5");
    EXPECT_EQ(m->iTrainSec, 300);
    EXPECT_EQ(SavedMinutes(kTrain), 0);
    // -1 means that nothing is saved for scene 6; the choices made here belong to scene 15 alone.
    EXPECT_EQ(SavedMinutes(6), -1);  // per scene

    // The saved choice is the length of the next training here.
    ASSERT_TRUE(d->Choose(1));
    // Opens the scene anew, so the value can only come from the store.
    OpenTrainScene(kTrain);
    EXPECT_EQ(MinutesDropdown()->value(), 1);
    EXPECT_EQ(Caption(), " min      10");
}

TEST_F(SceneNavigationTest, WithoutASettingsStoreTheDropdownStillSetsTheLength) {
    // Destruction takes effect when a frame runs, hence the RunFrames below, before the scene is
    // opened without a store.
    GameObject::Destroy(store->gameObject());
    RunFrames(1);
    platform::LogCapture log;
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // With nothing to read, the first option, 5 minutes, is in force.
    EXPECT_EQ(Caption(), " min      5");
    ASSERT_TRUE(MinutesDropdown()->Choose(2));
    // 15 minutes times 60: the choice works for this visit even though it can't be saved.
    EXPECT_EQ(m->iTrainSec, 900);
    EXPECT_EQ(Caption(), " min      15");
    EXPECT_TRUE(log.Contains("no settings store"));
}

TEST_F(SceneNavigationTest, FirstFrameHidesTheEffectObjects) {
    // Objects are added by hand before the manager, so that they exist when its first frame looks
    // for them. EffectObject is hidden without a controller, Item2Object has one, and
    // Item1x1Object lacks the one it needs.
    engine().RegisterScene(14, "Effects", [] {
        auto parts = TrainSceneAsset::Build();
        SceneKit::Object("EffectObject");
        SceneKit::Object("Item2Object")->AddComponent<EffectAnimController>();
        SceneKit::Object("Item1x1Object");  // no controller: logged, skipped
        TrainSceneAsset::AddManager<TestTrainSceneManager>(parts);
    });
    // Started before the scene opens, because the line it looks for is logged while the first
    // frame runs.
    platform::LogCapture log;
    OpenTrainScene(14);
    EXPECT_FALSE(Shown("EffectObject"));
    EXPECT_FALSE(Shown("Item2Object"));
    EXPECT_TRUE(Shown("Item1x1Object"));
    EXPECT_TRUE(log.Contains("\"Item1x1Object\" has no effect controller"));
}

TEST_F(SceneNavigationTest, MinutesDropdownInChinese) {
    // The screens' language, not the login's, picks the unit here.
    BasicObject::iTmpLangNum = 2;
    OpenTrainScene(kTrain);
    platform::Dropdown* d = MinutesDropdown();
    ASSERT_NE(d, nullptr);
    // The option puts the number first, while the caption puts the unit first and the number after
    // spaces.
    EXPECT_EQ(d->options[1].text, "10 分");
    EXPECT_EQ(Caption(), " 分      5");
    d->Choose(3);
    EXPECT_EQ(Caption(), " 分      20");
}

TEST_F(SceneNavigationTest, ServerSetStepsThroughItsEntriesWithProtocolEightAtTheEnd) {
    PlayerInfo::Instance()->Player_trainingProtocol_Data = 2;
    // The last two of the five entries run with protocol 8: 5 - 2 = 3, so entries 3 and 4. The
    // earlier ones keep the account's protocol 2.
    server->smrlb = 2;
    BasicObject::iServerSetTrainCount = 5;
    // There are 15 places, with -1 in the unused ones. The training numbers 8 to 12 lead to scenes
    // 15, 7, 6, 9 and 16.
    BasicObject::trainingOrder = {8, 9, 10, 11, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    BasicObject::trainingTime.fill(0);
    for (int scene : {7, 6, 9, 16}) RegisterTrainScene(scene);

    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // Starts the set at entry 0 and raises both set flags. The scene itself loads half a second
    // later, hence the 0.6 seconds below.
    m->LoadServerSetTrainScene();
    EXPECT_TRUE(BasicObject::bServerSetTraining);
    EXPECT_TRUE(PlayerInfo::Instance()->ServerGameSet);
    EXPECT_EQ(BasicObject::trainingProtocol, 2);
    RunFor(0.6);
    EXPECT_EQ(engine().ActiveSceneIndex(), 15);

    struct Step {
        int entry, protocol, scene;
    } steps[] = {{1, 2, 7}, {2, 2, 6}, {3, 8, 9}, {4, 8, 16}};
    for (const Step& s : steps) {
        // Each load replaces the manager, so it has to be looked up again; the one from the step
        // before is gone.
        auto* cur = GameObject::FindObjectOfType<TestTrainSceneManager>();
        ASSERT_NE(cur, nullptr);
        cur->NextTrainButtonClicked();
        // Entry and protocol change at the press itself, before the next scene loads.
        EXPECT_EQ(BasicObject::curServerSetTrainingOrder, s.entry);
        EXPECT_EQ(BasicObject::trainingProtocol, s.protocol) << s.entry;
        RunFor(0.6);
        EXPECT_EQ(engine().ActiveSceneIndex(), s.scene);
    }
    // After the last entry: the complete popup, clock held, no step further.
    auto* last = GameObject::FindObjectOfType<TestTrainSceneManager>();
    last->NextTrainButtonClicked();
    // The position stays on the last entry instead of moving to 5, so it remains a valid index.
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 4);
    EXPECT_TRUE(Shown("ServerSetCompletePopup"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    ASSERT_TRUE(PressIn("ServerSetCompletePopup", "ExitButton"));
    RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);
}

TEST_F(SceneNavigationTest, ServerSetProtocolEightForAllButTheFirstWhenSmrlbCoversTheSet) {
    PlayerInfo::Instance()->Player_trainingProtocol_Data = 1;
    // Five of five would start at entry 5 - 5 = 0, yet the first entry still keeps the account's
    // protocol; 8 begins with the second.
    server->smrlb = 5;
    BasicObject::iServerSetTrainCount = 5;
    BasicObject::trainingOrder.fill(8);
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    m->LoadServerSetTrainScene();
    EXPECT_EQ(BasicObject::trainingProtocol, 1);
    m->NextTrainButtonClicked();
    EXPECT_EQ(BasicObject::trainingProtocol, 8);
}

TEST_F(SceneNavigationTest, ServerSetNeverReadsPastFifteenEntries) {
    BasicObject::bServerSetTraining = true;
    BasicObject::iServerSetTrainCount = 40;  // more than a set can hold
    BasicObject::trainingOrder.fill(8);
    // 14 is the last valid index of the 15 places. A check against the count alone would allow 15,
    // since 15 is below 40.
    BasicObject::curServerSetTrainingOrder = 14;
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // Takes away a queued start, so that the training doesn't begin while the test steps the set
    // by hand.
    m->CancelInvoke("StartButtonClicked");
    m->NextTrainButtonClicked();
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 14);
    EXPECT_TRUE(Shown("ServerSetCompletePopup"));

    // A set without entries has no first training to open: the scene stays, and the trainee is
    // not sent to the login scene.
    BasicObject::iServerSetTrainCount = 0;
    // -1 maps to scene 0, the login scene, so the empty set must be caught before a load is asked
    // for.
    BasicObject::trainingOrder.fill(-1);
    m->LoadServerSetTrainScene();
    // Longer than the half-second delay, so a wrongly queued load would have happened by now.
    RunFor(0.6);
    EXPECT_EQ(engine().ActiveSceneIndex(), kTrain);
}

TEST_F(SceneNavigationTest, PausePopupNextButtonInAServerSetEndsTheSetAtItsLastEntry) {
    BasicObject::bServerSetTraining = true;
    BasicObject::iServerSetTrainCount = 3;
    // Entry 2 is the last of three, so the next press has to end the set.
    BasicObject::curServerSetTrainingOrder = 2;
    OpenTrainScene(kTrain);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(Shown("NextServerSetButton"));
    ASSERT_TRUE(PressIn("PausePopup", "NextServerSetButton"));
    EXPECT_TRUE(Shown("ServerSetCompletePopup"));
    // The complete popup takes over from the pause popup with the clock still held.
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 2);
}

TEST_F(SceneNavigationTest, ChoosingOneTrainingEndsTheServerSet) {
    RegisterTrainScene(12);
    BasicObject::bServerSetTraining = true;
    PlayerInfo::Instance()->ServerGameSet = true;
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    m->CancelInvoke("StartButtonClicked");
    m->Select_Contents_btn(12);
    // Choosing a training clears only the BasicObject flag. PlayerInfo keeps its own until the
    // training is loaded, two lines below, so the two differ in between.
    EXPECT_FALSE(BasicObject::bServerSetTraining);
    EXPECT_TRUE(PlayerInfo::Instance()->ServerGameSet);
    // Training number 1 leads to scene 12.
    m->LoadTrainScene(1);
    EXPECT_FALSE(PlayerInfo::Instance()->ServerGameSet);
    RunFor(0.6);
    EXPECT_EQ(engine().ActiveSceneIndex(), 12);
}

TEST_F(SceneNavigationTest, BandValuesAreClampedAndZeroInBandlessMode) {
    engine().LoadSceneNow(5);
    RunFrames(1);
    auto* m = GameObject::FindObjectOfType<PlainSceneManager>();
    ASSERT_NE(m, nullptr);
    // Values are limited to the range -20 to 50: 73.2 becomes 50 and -31 becomes -20, while both
    // limits pass unchanged.
    struct Case {
        double band, expect;
    } cases[] = {{73.2, 50}, {-31, -20}, {12.5, 12.5}, {50, 50}, {-20, -20}};
    for (const Case& c : cases) {
        band->curMentalState = c.band;
        EXPECT_DOUBLE_EQ(m->GetCurMentalState(), c.expect) << c.band;
    }
    // The value comes from the band for these two arguments, which makes the zero for the same
    // call below meaningful.
    EXPECT_DOUBLE_EQ(m->GetRoc(2, 11), 2011.25);
    // The band object is still there, so the zeros come from the mode and not from a missing link.
    BasicObject::bTesting = true;
    EXPECT_DOUBLE_EQ(m->GetCurMentalState(), 0);
    EXPECT_DOUBLE_EQ(m->GetRoc(2, 11), 0);
    EXPECT_DOUBLE_EQ(m->GetPercentScore(), 0);
    // The band wasn't even asked for a percentage: the mode is checked before the call.
    EXPECT_TRUE(band->percentArgs.empty());

    // No band link at all reads zero too.
    BasicObject::bTesting = false;
    // With the mode off again, the missing band is the only reason left for a zero.
    GameObject::Destroy(band->gameObject());
    RunFrames(1);
    EXPECT_DOUBLE_EQ(m->GetCurMentalState(), 0);
    EXPECT_DOUBLE_EQ(m->GetPercentScore(), 0);
}

TEST_F(SceneNavigationTest, BandLostRaisesTheStaticEventForItsSubscribers) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    platform::LogCapture log;
    // Raising the event with nobody subscribed must do no harm.
    m->BluetoothConnectFail();  // no subscribers: only logged
    EXPECT_TRUE(log.Contains("BluetoothConnectFail"));
    int raised = 0;
    // The handler refers to a local variable while the event is static and outlives the test, so
    // it has to be unsubscribed before the test ends.
    auto id = BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });
    engine().LoadSceneNow(5);
    // A different manager raises it after a scene change, and the subscription made earlier still
    // receives it.
    BasicObject::currentSceneManager->BluetoothConnectFail();
    EXPECT_EQ(raised, 1);
    BasicSceneManager::BluetoothConnectFail_evt.Unsubscribe(id);
    BasicObject::currentSceneManager->BluetoothConnectFail();
    EXPECT_EQ(raised, 1);
}

TEST_F(SceneNavigationTest, BTInitedWaitsOneSecondOfGameTime) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // The coroutine is started by name and its handle tells whether it is still waiting. 0.9
    // seconds falls short of the second, and 0.2 more passes it.
    auto handle = m->StartCoroutine("BTInited");
    EXPECT_TRUE(handle.Running());
    RunFor(0.9);
    EXPECT_TRUE(handle.Running());
    RunFor(0.2);
    EXPECT_FALSE(handle.Running());
}

TEST_F(SceneNavigationTest, HudColourVersionTextAndWebLinks) {
    // The using lines make the two inherited methods callable from the test.
    struct Probe : PlainSceneManager {
        using BasicSceneManager::ChangeUI;
        using BasicSceneManager::WriteVersionStr;
    };
    engine().RegisterScene(20, "Labels", [] {
        GameObject* hud = SceneKit::MakeHud(SceneKit::MakeCanvas());
        SceneKit::MakeText(hud, "VersionText");
        SceneKit::MakeManager<Probe>();
    });
    platform::AppInfo::SetVersion("2.3.4");
    engine().LoadSceneNow(20);
    auto* m = GameObject::FindObjectOfType<Probe>();
    ASSERT_NE(m, nullptr);
    auto* image = Obj("HUDPanel")->GetComponent<platform::Image>();
    // The edition flag is read at each ChangeUI call, so the same object can show both colours in
    // turn.
    BasicObject::bQrvVersion = true;
    m->ChangeUI();
    EXPECT_EQ(image->color, platform::Color::FromBytes(18, 175, 176));
    BasicObject::bQrvVersion = false;
    m->ChangeUI();
    EXPECT_EQ(image->color, platform::Color::FromBytes(58, 114, 171));
    m->WriteVersionStr();
    EXPECT_EQ(TextOf("VersionText"), "2.3.4");
    // The version is shared by the whole process; putting it back keeps it out of later tests.
    platform::AppInfo::Reset();

    // The test keeps its own share of the host, so the recorded links can be read after the
    // current host is cleared.
    auto host = std::make_shared<platform::DesktopHostActivity>();
    platform::HostActivity::SetCurrent(host);
    // Of the three links only the https one is handed to the host; the file and script links are
    // dropped.
    m->OpenURLPage("https://example.org/member/login.php?it_mode=login_select");
    m->OpenURLPage("file:///etc/passwd");
    m->OpenURLPage("javascript:alert(1)");
    platform::HostActivity::SetCurrent(nullptr);
    // Fatal because the next line reads the first entry.
    ASSERT_EQ(host->OpenedUrls().size(), 1u);
    EXPECT_EQ(host->OpenedUrls()[0], "https://example.org/member/login.php?it_mode=login_select");
}

TEST_F(SceneNavigationTest, ReshuffleKeepsTheElementsAndReachesEveryOrder) {
    TestTrainSceneManager* m = OpenTrainScene(kTrain);
    // A fixed seed makes the 600 shuffles the same on each run, so the result can't vary.
    platform::Random::InitState(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        m->reshuffle(v);
        // Sorting a copy shows that no element was lost or doubled, and leaves the shuffled order
        // for counting.
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        ++seen[v];
    }
    // Three elements have 3 * 2 * 1 = 6 orders. With about 100 shuffles for each, a missing order
    // points to the shuffle and not to chance.
    EXPECT_EQ(seen.size(), 6u);
    std::vector<int> empty;
    // An empty list has no last element to start from; the call must simply return.
    m->reshuffle(empty);
}

}  // namespace
