// The login scene on the virtual clock against the real loopback member server: no network,
// the 20-second wait and its time-out, late replies, the outcomes by code and notice, the
// update popup, the remembered login through the protected store, the form's keys and links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TerminalView.h"
#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/LogoController.h"
#include "core/TrainInfo.h"
#include "member-server/MemberServer.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/FakeAndroidServices.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/StorageFaults.h"
#include "platform/device/UnavailableCredentialStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/time/MainThreadQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/LoginSceneAsset.h"
#include "server/KeyInput.h"
#include "server/LoginSceneManager.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"
#include "support/MemberServerFixture.h"

using member::MemberServer;
using member::ScriptedReply;
using platform::GameObject;

namespace {

constexpr int kBandScene = 1;

class LoginSceneTest : public MemberServerFixture {
protected:
    void SetUp() override {
        MemberServerFixture::SetUp();
        engine().RegisterScene(LoginSceneAsset::kBuildIndex, LoginSceneAsset::kName, &LoginSceneAsset::Build);
        // The band scene builds nothing, because the tests look only at whether its index becomes
        // active.
        engine().RegisterScene(kBandScene, "Band", [] {});
    }

    // A new run of the app on a fresh settings database (same server and devices).
    void FreshRun() {
        // The engine goes first, then the app's static state, and after that the store and server
        // address are set again for the new run. Removing the settings file while keeping the
        // credential store lets a test start with a password whose id is gone.
        platform::Engine::Reset();
        ResetAppState();
        platform::CredentialStore::SetCurrent(credentials);
        PointAtServer();
        std::filesystem::remove(dataDir / "ProgramData.info");
        // Both scenes are registered again for the engine that follows the reset.
        engine().RegisterScene(LoginSceneAsset::kBuildIndex, LoginSceneAsset::kName, &LoginSceneAsset::Build);
        engine().RegisterScene(kBandScene, "Band", [] {});
    }

    // Opens the login screen and points `login` at the manager of this load. Tests call it again
    // for a later visit, so a manager from an earlier load must not be used after it.
    LoginSceneManager& Load() {
        engine().LoadSceneNow(0);
        engine().RunFrames(1);  // the first frame: start-up
        login = GameObject::FindObjectOfType<LoginSceneManager>();
        EXPECT_NE(login, nullptr);
        return *login;
    }
    // The language of the screens before login, stored as the last login would.
    void StoreLoginLanguage(int lang) {
        // Writes through a temporary data manager, since the login scene's own objects do not
        // exist yet. Call it before Load, so that the value is there when the screen starts.
        auto* data = GameObject::Create("EarlyDataManager")->AddComponent<DataManager>();
        data->SetVal(DataManager::KEY_DEFAULT_LOGIN_LANG, std::to_string(lang));
    }
    // Setting the password has a side effect the tests need: a change of that field makes the
    // login button usable again after an earlier press disabled it.
    void Fill(const std::string& id, const std::string& pw) {
        login->idField->SetText(id);
        login->pwdField->SetText(pw);
    }
    // Goes through the button and tells whether it took the press. Tests that submit during a
    // running wait call SubmitInfo instead, because the button is disabled then.
    bool PressLogin() { return login->LoginButton->Press(); }
    // Waits (wall time) until the client has handled a login reply.
    bool WaitForReply(int count = 1) {
        // The count is a total since the capture began, so a test's second login waits for 2. The
        // text also matches "login reply: none", so a dropped connection counts as handled.
        return WaitFor([&] { return log.Count("login reply") >= count; });
    }
    bool ErrorPopupShown() const { return login->loginErrorPopup->activeSelf(); }
    // The placeholder tells a missing label from an empty one when a comparison fails.
    std::string Message() const { return login->ConnectionText() ? login->ConnectionText()->text : "<none>"; }
    platform::Button* ButtonUnder(const platform::Ref<GameObject>& root, const std::string& name) {
        // The search starts at the given root because several popups have a child of the same
        // name, such as OkButton. A missing child gives null.
        GameObject* go = BasicObject::getChildObject(root.get(), name);
        return go ? go->GetComponent<platform::Button>() : nullptr;
    }
    std::string DatabaseBytes() {
        // Reads the raw file instead of asking the settings, so a password written under an
        // unexpected key would be found too.
        std::ifstream in(DataManager::instance->LocalDatabasePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    member::Account AccountNamed(const std::string& id) {
        member::Account a;
        a.userid = id;
        // The password follows from the id: "kim" logs in with "pw-kim". Tests then change just
        // the fields they are about.
        a.password = "pw-" + id;
        a.protocol = 1;
        return a;
    }

    // Lives as long as the test, so its counts run on across scene loads. A test with several
    // logins has to count from the number it had before.
    platform::LogCapture log;
    LoginSceneManager* login = nullptr;
};

// Without a stored language the product name decides: Korean for the plain product, Chinese for
// the CN one. In the other rows the stored number decides, so 1 gives English although the product
// is the plain one.
TEST_F(LoginSceneTest, NoNetworkSendsNothingAndSaysSoInThePreLoginLanguage) {
    const struct {
        const char* product;
        int storedLang;  // -1: none stored
        const char* text;
    } cases[] = {
        {"NeuroTrain", -1, "서버 연결 안됨."},
        {"NeuroTrainCN", -1, "无法连接服务器"},
        {"NeuroTrain", 1, "Server Not Connected"},
        {"NeuroTrain", 3, "サーバーに接続できない"},
        {"NeuroTrain", 4, "Нет соединения с сервером"},
    };
    android->SetReachable(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.storedLang));
        // Each row needs fresh settings, or the language stored by the row before would still
        // apply.
        FreshRun();
        platform::AppInfo::SetProductName(c.product);
        if (c.storedLang >= 0) StoreLoginLanguage(c.storedLang);
        Load();
        Fill("demo", "demo1234");
        ASSERT_TRUE(PressLogin());
        EXPECT_TRUE(ErrorPopupShown());
        EXPECT_EQ(Message(), c.text);
        // The failure shows at once: no countdown starts, and no request has reached the server in
        // this row or an earlier one.
        EXPECT_FALSE(login->LoginResponseWaiting());
        EXPECT_TRUE(server->Requests().empty());
    }
}

// Samples the countdown once per second and compares the whole series, so a skipped or repeated
// number fails as well as a wrong length.
TEST_F(LoginSceneTest, WaitCountsTwentySecondsThenTimesOut) {
    platform::AppInfo::SetProductName("NeuroTrainCN");
    // The server closes the connection without an answer. The client logs that, but the countdown
    // goes on to its end.
    server->Script(MemberServer::kLoginPath, ScriptedReply::Drop());
    Load();
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(login->LoginResponseWaiting());
    EXPECT_FALSE(login->LoginButton->interactable);
    ASSERT_TRUE(WaitForReply());  // the dropped reply reaches no screen
    std::vector<std::string> shown;
    shown.push_back(Message());
    // Moves the samples to the middle of a second, away from the ticks. The first was taken at 0 s
    // and shows 20; the next come at 1.5 s, 2.5 s and so on up to 19.5 s, which shows 1.
    RunFor(0.5);
    for (int i = 0; i < 19; ++i) {
        RunFor(1.0);
        shown.push_back(Message());
    }
    std::vector<std::string> expected;
    // Twenty texts, 20 down to 1, match the one sample at the start and the 19 from the loop.
    for (int n = 20; n >= 1; --n) expected.push_back("连接中..." + std::to_string(n));
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(ErrorPopupShown());
    // Now 20.5 s have passed, half a second beyond the time-out.
    RunFor(1.0);
    EXPECT_EQ(Message(), "无法连接服务器");
    EXPECT_TRUE(ErrorPopupShown());
    EXPECT_FALSE(login->LoginResponseWaiting());
    // The password input changing makes the login button usable again.
    login->pwdField->SetText("demo12345");
    EXPECT_TRUE(login->LoginButton->interactable);
}

// The answer held back here is a successful one that would open the band scene, so staying on the
// login screen proves that it was dropped.
TEST_F(LoginSceneTest, ReplyAfterTheWaitRanOutIsIgnored) {
    Load();
    Fill("demo", "demo1234");
    PressLogin();
    // The reply is queued for the main thread but not yet handled: no frame runs while the
    // 20 s pass (the wait runs on timers alone).
    ASSERT_TRUE(platform::MainThreadQueue::Main().WaitForWork(std::chrono::seconds(5)));
    // One frame is now longer than the 20.5 s that follow, so no frame falls into them and the
    // queued reply stays where it is.
    engine().SetFrameLength(60.0);
    RunFor(20.5);
    EXPECT_FALSE(login->LoginResponseWaiting());
    EXPECT_EQ(Message(), "서버 연결 안됨.");
    // Normal frames again: the next two let the queue deliver the reply, by now too late.
    engine().SetFrameLength(1.0 / 60.0);
    engine().RunFrames(2);
    EXPECT_TRUE(log.Contains("after the wait ran out is ignored"));
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    EXPECT_EQ(Message(), "서버 연결 안됨.");
}

// Two logins 10.5 s apart. If the first countdown were still running, it would end 9.5 s after the
// second login and show the error too early.
TEST_F(LoginSceneTest, SecondLoginStartsTheWaitOver) {
    // The drop has to apply to both logins, not just to the first request.
    server->Script(MemberServer::kLoginPath, ScriptedReply::Drop().Always());
    Load();
    Fill("demo", "demo1234");
    // Submits directly, since the button is disabled while a wait runs and the second login must
    // come during the first wait.
    login->SubmitInfo();
    RunFor(10.5);
    login->SubmitInfo();
    // In the default language the countdown is worded in English, although the time-out text is
    // Korean.
    EXPECT_EQ(Message(), "Connecting...20");
    // This is 20.5 s after the first login but 10 s after the second, so the wait must still be
    // on.
    RunFor(10.0);
    EXPECT_TRUE(login->LoginResponseWaiting());
    EXPECT_FALSE(ErrorPopupShown());
    // With these the second wait has lasted 20.5 s and has run out.
    RunFor(10.5);
    EXPECT_FALSE(login->LoginResponseWaiting());
    EXPECT_TRUE(ErrorPopupShown());
    // Both were answered (dropped); the first one's answer belongs to a login sent again since.
    EXPECT_TRUE(WaitFor([&] {
        // Which line the first drop leaves depends on whether it was handled before or after the
        // second submit, and that is a matter of wall time. The sum is 2 either way.
        return log.Count("login reply: none") + log.Count("login reply to an earlier login") == 2;
    }));
}

TEST_F(LoginSceneTest, Code200OpensTheBandSceneRemembersTheLoginAndSplitsTheServerSet) {
    Load();
    EXPECT_TRUE(login->rememberIdPwdToggle->isOn());
    // The blanks around both values are deliberate: the login must still succeed, and the checks
    // below expect the stored values without them.
    Fill("  demo ", " demo1234  ");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));
    EXPECT_EQ(BasicObject::iServerSetTrainCount, 3);
    // Four slots are compared for a set of three: the -1 in the fourth shows that nothing was
    // written past the end.
    EXPECT_EQ((std::vector<int>(BasicObject::trainingOrder.begin(), BasicObject::trainingOrder.begin() + 4)),
              (std::vector<int>{8, 12, 3, -1}));
    EXPECT_EQ((std::vector<int>(BasicObject::trainingTime.begin(), BasicObject::trainingTime.begin() + 4)),
              (std::vector<int>{1, 0, 1, -1}));
    // Remembered: the trimmed id in the settings, the password only in the protected store.
    ASSERT_TRUE(DataManager::instance);
    EXPECT_EQ(DataManager::instance->GetSavedId(), "demo");
    EXPECT_EQ(credentials->Get(DataManager::KEY_SAVED_PWD), "demo1234");
    EXPECT_EQ(DatabaseBytes().find("demo1234"), std::string::npos);
    // The password must not reach the log either, whatever the log line is about.
    EXPECT_EQ(log.AllText().find("demo1234"), std::string::npos);
    // The long-lived objects came with the scene and stay.
    EXPECT_TRUE(ServerConnectManager::instance);
    EXPECT_TRUE(TrainInfo::instance);
}

// An entry whose training number is not one of the trainings (0 to 15) would open the login
// scene in the middle of the set: it is left out, and a plan of such entries only is no plan.
TEST_F(LoginSceneTest, ServerSetEntriesThatNameNoTrainingAreLeftOut) {
    // An entry is a training number and a time, joined by a dash. In the second row 99 is dropped
    // together with its time 2, leaving the order 8, 15, 0 with the times 1, 1, 2, so the two
    // lists stay in step. 15 is the highest number kept and 16 the first one refused.
    const struct {
        const char* serverSet;
        std::vector<int> order, time;
    } cases[] = {
        {"16-0|8-1|12-3", {8, 12}, {1, 3}},
        {"8-1|99-2|15-1|0-2", {8, 15, 0}, {1, 1, 2}},
        {"0-0|15-3", {0, 15}, {0, 3}},
        {"16-0|2147483647-1", {}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverSet);
        // The server keeps its accounts through the loop, so each row gets an id of its own.
        member::Account a = AccountNamed("set" + std::to_string(++n));
        a.serverSet = c.serverSet;
        ASSERT_TRUE(server->AddAccount(a));
        // Clears what the previous row left, so that the -1 expected after the last entry is not
        // hidden by old values.
        BasicObject::trainingOrder.fill(-1);
        BasicObject::trainingTime.fill(-1);
        // Going back to the login screen also makes the wait for the band scene below meaningful,
        // because the previous row ended in that scene.
        Load();
        Fill(a.userid, a.password);
        PressLogin();
        ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));
        const auto count = c.order.size();
        EXPECT_EQ(BasicObject::iServerSetTrainCount, static_cast<int>(count));
        // Compares one slot more than the set has entries. For the last row, with no entry left,
        // this checks that the first slot is still -1.
        EXPECT_EQ(std::vector<int>(BasicObject::trainingOrder.begin(), BasicObject::trainingOrder.begin() + count + 1),
                  [&] { auto v = c.order; v.push_back(-1); return v; }());
        EXPECT_EQ(std::vector<int>(BasicObject::trainingTime.begin(), BasicObject::trainingTime.begin() + count), c.time);
    }
    EXPECT_TRUE(log.Contains("names no training (16); it is left out"));
}

// Three visits: the first login is remembered, the second visit finds it filled in and switches
// the toggle off, and the third finds an empty form.
TEST_F(LoginSceneTest, RememberedLoginComesBackAndIsForgottenWithTheToggleOff) {
    Load();
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));

    Load();  // the app's next visit of the login screen
    EXPECT_EQ(login->idField->text(), "demo");
    EXPECT_EQ(login->pwdField->text(), "demo1234");
    login->rememberIdPwdToggle->Press();
    ASSERT_FALSE(login->rememberIdPwdToggle->isOn());
    PressLogin();
    // Forgetting happens on the press itself: these three checks run before any reply is waited
    // for. A missing entry and an empty one both count as forgotten.
    EXPECT_FALSE(credentials->Get(DataManager::KEY_SAVED_PWD).value_or("").size());
    EXPECT_EQ(DataManager::instance->GetSavedId(), "");
    EXPECT_FALSE(DataManager::instance->IsSaveInfo());
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));

    Load();
    // The choice not to remember is kept as well, so the toggle does not fall back to its
    // first-run state, which is on.
    EXPECT_FALSE(login->rememberIdPwdToggle->isOn());
    EXPECT_EQ(login->idField->text(), "");
    EXPECT_EQ(login->pwdField->text(), "");
}

// The login is stored once while the folder can still be written, so both rounds below start from
// a saved id and password.
TEST_F(LoginSceneTest, WhatTheSettingsCannotKeepIsSaidBeforeTheBandSceneOpens) {
    Load();
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));

    // The data folder has become read-only: the login works, remembering it does not.
    platform::StorageFaults::MakeReadOnly(dataDir);
    // The order matters: the first round needs the password still in the protected store, and the
    // second one removes it.
    struct Case {
        const char* what;
        bool remember;
        const char* notice;
    } cases[] = {{"remember", true, LoginSceneManager::kLoginNotRemembered},
                 {"forget", false, LoginSceneManager::kLoginNotForgotten}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form is not filled by hand here. It comes filled from the first login, and the press
        // submits those values.
        Load();
        EXPECT_EQ(login->idField->text(), "demo");  // still readable
        if (!c.remember) login->rememberIdPwdToggle->SetIsOn(false);
        // Earlier logins have left reply lines in the log, so the wait is for one more than there
        // are now.
        const int replies = log.Count("login reply");
        PressLogin();
        ASSERT_TRUE(WaitForReply(replies + 1));
        engine().RunFrames(1);
        EXPECT_TRUE(ErrorPopupShown());
        EXPECT_EQ(Message(), c.notice);
        RunFor(30);  // the wait has stopped: the trainee reads it
        EXPECT_EQ(engine().ActiveSceneIndex(), 0);
        // The login itself had succeeded, so closing the notice goes on to the band scene instead
        // of back to the form.
        ASSERT_TRUE(ButtonUnder(login->loginErrorPopup, "OkButton")->Press());
        RunFor(0.1);
        EXPECT_EQ(engine().ActiveSceneIndex(), kBandScene);
    }
    // Forgetting reached the protected store at once; the id waits for storage that works.
    EXPECT_EQ(credentials->Get(DataManager::KEY_SAVED_PWD), std::nullopt);
    platform::StorageFaults::Clear();
    // The read-only file could not drop the id, so it is still there once the storage works again.
    EXPECT_EQ(DataManager::instance->GetSavedId(), "demo");
    EXPECT_TRUE(log.Contains("Settings: storing \"SavedId\" failed"));
}

// Loses the settings but not the protected store, then checks that the form stays empty and that a
// new login is stored in the new settings.
TEST_F(LoginSceneTest, ADamagedSettingsFileIsSaidAndAPasswordWithoutItsIdIsNotFilledIn) {
    Load();
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));

    // The next start finds the file damaged: it is kept aside and the settings start over,
    // while the protected store still holds the password.
    FreshRun();
    // The file must be written after FreshRun, which deletes it, and before Load, which opens it.
    std::ofstream(dataDir / "ProgramData.info", std::ios::binary) << std::string(4096, 'Z');
    Load();
    EXPECT_TRUE(ErrorPopupShown());
    EXPECT_EQ(Message(), LoginSceneManager::kSettingsReset);
    EXPECT_EQ(login->idField->text(), "");
    EXPECT_EQ(login->pwdField->text(), "");
    // The password is still held but not shown, since the id it belongs to was lost with the
    // settings.
    EXPECT_EQ(credentials->Get(DataManager::KEY_SAVED_PWD), "demo1234");
    bool keptAside = false;
    // The name of the kept file has a varying end, so the folder is searched for its fixed
    // beginning.
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        keptAside |= e.path().filename().string().rfind("ProgramData.info.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
    ASSERT_TRUE(ButtonUnder(login->loginErrorPopup, "OkButton")->Press());
    EXPECT_FALSE(ErrorPopupShown());
    // No login is pending here, so OK just closes the notice and the user stays on the form.
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));
    EXPECT_EQ(DataManager::instance->GetSavedId(), "demo");
}

// The toggle stays on, yet just the id is kept. The password has to be absent from the settings,
// the database file and the log, with a log line saying that it was not remembered.
TEST_F(LoginSceneTest, WithoutAProtectedStoreThePasswordIsNotRememberedAnywhere) {
    platform::CredentialStore::SetCurrent(std::make_shared<platform::UnavailableCredentialStore>());
    Load();
    // The form says so, in the language of the screens before login.
    ASSERT_TRUE(login->rememberNoticeText->gameObject()->activeInHierarchy());
    EXPECT_EQ(login->rememberNoticeText->text, "이 기기에서는 비밀번호가 저장되지 않습니다.");
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));
    EXPECT_EQ(DataManager::instance->GetSavedId(), "demo");
    EXPECT_EQ(DataManager::instance->GetSavedPwd(), "");
    EXPECT_EQ(DatabaseBytes().find("demo1234"), std::string::npos);
    EXPECT_EQ(log.AllText().find("demo1234"), std::string::npos);
    EXPECT_TRUE(log.Contains("password is not remembered"));
}

// The counterpart of the test before it: with the fixture's working store the notice must stay
// hidden, or it would warn about a password that is in fact kept.
TEST_F(LoginSceneTest, WithAProtectedStoreTheFormSaysNothingOfIt) {
    Load();
    EXPECT_FALSE(login->rememberNoticeText->gameObject()->activeInHierarchy());
}

// Closing this notice opens the band scene, unlike the notice in OutcomesByCodeAndNotice, which
// comes with code 200 and leaves the user on the form.
TEST_F(LoginSceneTest, Code299WaitsForTheUserToCloseItsNotice) {
    member::Account a = AccountNamed("kim");
    a.loginCode = "299";
    a.notice = member::LoginNotice{12, 0, 5, "Your plan ends soon", "http://example.test"};
    ASSERT_TRUE(server->AddAccount(a));
    Load();
    Fill("kim", "pw-kim");
    PressLogin();
    ASSERT_TRUE(WaitForReply());
    // The log line can come before the screen has changed, so one more frame runs before the popup
    // is checked.
    engine().RunFrames(1);
    EXPECT_TRUE(ErrorPopupShown());
    EXPECT_EQ(Message(), "Your plan ends soon");
    RunFor(30);  // the wait was stopped: no time-out text
    EXPECT_EQ(Message(), "Your plan ends soon");
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    ASSERT_TRUE(ButtonUnder(login->loginErrorPopup, "OkButton")->Press());
    RunFor(0.1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kBandScene);
}

// Runs four logins in one visit of the screen, so that anything left by one outcome would show in
// the next. The numbers given to WaitForReply are running totals.
TEST_F(LoginSceneTest, OutcomesByCodeAndNotice) {
    // 299 without a notice: the wait stops, the form stays.
    member::Account plain299 = AccountNamed("p299");
    plain299.loginCode = "299";
    // 200 with a type-0 notice: shown; its OK leaves the user on the form.
    member::Account notice200 = AccountNamed("n200");
    notice200.notice = member::LoginNotice{3, 0, 1, "Server maintenance tonight", ""};
    for (const auto& a : {plain299, notice200}) ASSERT_TRUE(server->AddAccount(a));

    Load();
    Fill("p299", "pw-p299");
    PressLogin();
    ASSERT_TRUE(WaitForReply(1));
    // Longer than the 20 s wait: with the countdown still running, the time-out popup would be up
    // by now.
    RunFor(25);
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    EXPECT_FALSE(ErrorPopupShown());
    EXPECT_TRUE(login->LoginResponseWaiting());  // only the end of a wait clears the flag

    // Filling the form again also makes the button usable, which the press before had disabled.
    Fill("n200", "pw-n200");
    PressLogin();
    ASSERT_TRUE(WaitForReply(2));
    RunFor(0.1);
    EXPECT_TRUE(ErrorPopupShown());
    EXPECT_EQ(Message(), "Server maintenance tonight");
    ButtonUnder(login->loginErrorPopup, "OkButton")->Press();
    RunFor(0.1);
    EXPECT_FALSE(ErrorPopupShown());
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);

    // A notice belongs to its own reply: a failure without one shows the code's text, and a
    // later success without one goes on to the band scene instead of showing the old notice.
    Fill("n200", "wrong");
    PressLogin();
    ASSERT_TRUE(WaitForReply(3));
    RunFor(0.1);
    EXPECT_TRUE(ErrorPopupShown());
    // The expected text is looked up in the screen's own language, so the check does not depend on
    // the default one.
    EXPECT_EQ(Message(), LoginSceneManager::CodeText("400", login->iTmpLangNum, false));
    ButtonUnder(login->loginErrorPopup, "OkButton")->Press();
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitForReply(4));
    RunFor(0.1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kBandScene);
}

// The second value of the notice makes the difference: -1 opens the blocking box, while the
// notices with 0 in the other tests use the ordinary error popup.
TEST_F(LoginSceneTest, BlockingNoticeLeavesOnlyQuit) {
    member::Account a = AccountNamed("blocked");
    a.notice = member::LoginNotice{3, -1, 1, "This device is blocked", ""};
    ASSERT_TRUE(server->AddAccount(a));
    Load();
    Fill("blocked", "pw-blocked");
    PressLogin();
    ASSERT_TRUE(WaitForReply());
    RunFor(0.1);
    ASSERT_TRUE(login->deviceCheckFailBox->activeSelf());
    // Text and button are found by position: the box's second child holds the text first and the
    // quit button second. A change of that layout breaks these lookups.
    auto* text = login->deviceCheckFailBox->GetChild(1)->GetChild(0)->GetComponent<platform::Text>();
    EXPECT_EQ(text->text, "This device is blocked");
    RunFor(25);
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    // The box lies over the whole login screen: its quit button is the only control in reach.
    auto* quit = login->deviceCheckFailBox->GetChild(1)->GetChild(1)->GetComponent<platform::Button>();
    TerminalView view;
    view.Render();
    std::vector<std::string> reachable;
    // The quit button is recognised by its widget, not its label. Another control within reach
    // would appear under its own label and so be named in the failure.
    for (const auto& c : view.Controls())
        if (!c.covered) reachable.push_back(c.widget.get() == quit ? "box's quit" : c.label);
    EXPECT_EQ(reachable, std::vector<std::string>{"box's quit"});
    quit->Press();
    // Quitting is a request the engine records, so the test can check it and finish normally.
    EXPECT_TRUE(engine().QuitRequested());
}

// Goes through wrong credentials, an unregistered device and a code without a text of its own, on
// one screen in English.
TEST_F(LoginSceneTest, FailureCodesShowTheirTexts) {
    StoreLoginLanguage(1);
    Load();
    Fill("demo", "wrong");
    PressLogin();
    ASSERT_TRUE(WaitForReply(1));
    RunFor(0.1);
    EXPECT_EQ(Message(), "ID or Password Not Correct");
    // The wrong password is still in the form, yet the answer is about the device: the server
    // reports that problem ahead of the credentials.
    ServerSettings::SetDeviceToken("unregistered");
    login->SubmitInfo();
    ASSERT_TRUE(WaitForReply(2));
    RunFor(0.1);
    EXPECT_EQ(Message(), "The device is not registered or is not a member of the center.");
    // The server is scripted to answer with a code the screen has no wording for, which must give
    // the general text and not an empty popup.
    server->Script(MemberServer::kLoginPath, ScriptedReply::Json(R"({"code":"503"})"));
    login->SubmitInfo();
    ASSERT_TRUE(WaitForReply(3));
    RunFor(0.1);
    EXPECT_EQ(Message(), "An unknown error occurred and the login was not possible.");
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);
    // The XV edition's own wording for wrong credentials; the others are shared.
    EXPECT_EQ(LoginSceneManager::CodeText("400", 0, true), "기관코드, 환자번호 확인에 실패했습니다.");
    EXPECT_EQ(LoginSceneManager::CodeText("400", 0, false), "아이디, 비번 확인에 실패했습니다.");
    // The XV flag is set here too, but this code has no separate wording, so the shared text comes
    // back.
    EXPECT_EQ(LoginSceneManager::CodeText("601", 2, true), "设备未注册或不是中心成员。");
}

// Although the login is accepted, the update comes first: the band scene stays closed and the
// server's training set is not taken over.
TEST_F(LoginSceneTest, UpdatePopupHoldsTheClockAndLeadsToTheDownloadPage) {
    member::Account a = AccountNamed("kim&co");
    a.versionUp = 1;
    a.serverSet = "8-1|12-3";
    ASSERT_TRUE(server->AddAccount(a));
    // The blank here and the & in the account's id are there for the address check below.
    // Unencoded, the & would end the userid value early and start another parameter.
    platform::AppInfo::SetProductName("Neuro Train");
    Load();
    Fill("kim&co", "pw-kim&co");
    PressLogin();
    ASSERT_TRUE(WaitForReply());
    RunFor(0.1);
    ASSERT_TRUE(login->VersionupPopup->activeInHierarchy());
    // The scale is tiny rather than zero, so virtual time nearly stands still while the popup is
    // open. Closing it has to restore 1.0.
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 0.001);
    EXPECT_EQ(BasicObject::iServerSetTrainCount, 0);  // not split
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);

    ASSERT_TRUE(ButtonUnder(login->VersionupPopup, "DownloadButton")->Press());
    // The session id is taken from the app's own state because the test cannot know it in advance.
    // It must not be empty, or the address check would prove little.
    const std::string sess = TrainInfo::instance->sessIdx;
    ASSERT_FALSE(sess.empty());
    ASSERT_EQ(host->OpenedUrls().size(), 1u);
    // QRV edition: the ranking and centre server; every query value percent-encoded.
    EXPECT_EQ(host->OpenedUrls()[0], ServerSettings::RankingServer() +
                                         "/download/member.php?device=neuro%20train&userid=kim%26co&sessid=" + sess);
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
    EXPECT_FALSE(login->VersionupPopup->activeInHierarchy());
    // The clock runs at full speed again, so a countdown that had merely been slowed would run out
    // within these 30 s.
    RunFor(30);  // the wait was stopped
    EXPECT_FALSE(ErrorPopupShown());
}

// The first login puts demo's values into the stores. They are what the form must show again after
// the hand-over.
TEST_F(LoginSceneTest, ProtocolAppHandOverRefillsTheFormAndAsksToLogInAgain) {
    Load();
    Fill("demo", "demo1234");
    PressLogin();
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));
    Load();
    // Typed over the filled form, so the check at the end can tell a refill from values that were
    // simply left alone.
    Fill("someone", "else");
    // Both values hold a character that must be encoded in the address: the blank becomes %20 and
    // the slash %2F.
    BasicObject::userId = "u 1";
    TrainInfo::instance->sessIdx = "s/2";
    ASSERT_TRUE(ButtonUnder(login->LoginBox, "ProtocolButton")->Press());
    ASSERT_TRUE(login->ProtocolPopup->activeInHierarchy());
    ASSERT_TRUE(ButtonUnder(login->ProtocolPopup, "OkButton")->Press());
    const auto calls = host->CallsTo("OpenEditionApp");
    ASSERT_EQ(calls.size(), 1u);
    const auto& app = ServerSettings::ProtocolAppOf(ServerSettings::ProtocolAppKind::Qrv);
    // The call carries two arguments: the download page with the encoded values, and the package
    // name of the app to open.
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{ServerSettings::RankingServer() +
                                                           "/download/member.php?device=" + app.downloadId +
                                                           "&userid=u%201&sessid=s%2F2",
                                                       app.packageName}));
    EXPECT_EQ(login->idField->text(), "demo");
    EXPECT_EQ(login->pwdField->text(), "demo1234");
    EXPECT_EQ(Message(), "프로토콜 설정 후 다시 로그인해 주세요.");
    EXPECT_FALSE(login->ProtocolPopup->activeInHierarchy());
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
}

// Walks through the checks in their order: location off, then location on with Bluetooth off, then
// both on. The popup may close just in the last state.
TEST_F(LoginSceneTest, DeviceNotReadyPopupHoldsTheClockUntilLocationAndBluetoothAreOn) {
    // Set before Load, because the check already runs while the screen starts.
    host->SetLocationEnabled(false);
    Load();
    EXPECT_TRUE(login->DeviceNotReadyPopup->activeInHierarchy());
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 0.001);
    EXPECT_TRUE(host->CallsTo("isBluetoothEnabled").empty());  // asked only when location is on
    host->SetLocationEnabled(true);
    host->SetBluetoothEnabled(false);
    // Location is fine now, so this retry gets as far as Bluetooth and has to keep the popup open
    // because of it.
    ButtonUnder(login->DeviceNotReadyPopup, "RetryButton")->Press();
    EXPECT_TRUE(login->DeviceNotReadyPopup->activeInHierarchy());
    host->SetBluetoothEnabled(true);
    ButtonUnder(login->DeviceNotReadyPopup, "RetryButton")->Press();
    EXPECT_FALSE(login->DeviceNotReadyPopup->activeInHierarchy());
    EXPECT_DOUBLE_EQ(platform::Time::timeScale(), 1.0);
}

TEST_F(LoginSceneTest, TabCyclesTheFocusAndReturnSubmitsWithoutTheButtonSteps) {
    Load();
    Fill("demo", "demo1234");
    login->idField->ActivateInputField();
    // A press is seen by the next frame, so each one is followed by running a single frame.
    KeyInput::Press(KeyCode::Tab);
    engine().RunFrames(1);
    EXPECT_TRUE(login->pwdField->isFocused());
    KeyInput::Press(KeyCode::Tab);
    engine().RunFrames(1);
    EXPECT_TRUE(login->idField->isFocused());  // the last hands the focus to the first
    engine().RunFrames(1);
    EXPECT_TRUE(login->idField->isFocused());  // a press counts in one frame only

    // With the button disabled, a submit can only come from the Return key's own path, which does
    // not ask the button.
    login->LoginButton->interactable = false;
    KeyInput::Press(KeyCode::Return);
    engine().RunFrames(1);
    EXPECT_TRUE(login->LoginResponseWaiting());
    ASSERT_TRUE(WaitFor([&] { return engine().ActiveSceneIndex() == kBandScene; }));
    // Exactly one request: the key must not submit a second time in a later frame or through the
    // button as well.
    EXPECT_EQ(server->Requests(MemberServer::kLoginPath).size(), 1u);
}

TEST_F(LoginSceneTest, LinksOpenTheServersPagesAndTheLabelsComeFromTheTextTable) {
    StoreLoginLanguage(1);
    BasicObject::langNum = 1;  // as a login of this device in English would leave it
    Load();
    login->homeButton->Press();
    login->manualButton->Press();
    login->memberButton->Press();
    login->managementButton->Press();
    // The addresses are compared in the order of the presses: home, manual, member, management.
    // The list also fails if a button opens two pages or none.
    EXPECT_EQ(host->OpenedUrls(), (std::vector<std::string>{
                                      ServerSettings::WebSite() + "/",
                                      ServerSettings::RankingServer() + "/",
                                      ServerSettings::MemberServer() + "/member/login.php?it_mode=login_select",
                                      ServerSettings::MemberServer() + "/",
                                  }));
    // Finds a label by the name listed at that index, so the numbers below follow the order of
    // kLoginBoxLabels.
    auto label = [&](int i) {
        return BasicObject::getChildObject(login->LoginBox.get(), LoginSceneManager::kLoginBoxLabels[i])
            ->GetComponent<platform::Text>()
            ->text;
    };
    EXPECT_EQ(label(0), "Neurofeedback Training");
    EXPECT_EQ(label(1), "Log In");
    EXPECT_EQ(label(2), "Member Management");
    EXPECT_EQ(label(3), "Remember ID and password");
    login->powerButton->Press();
    EXPECT_TRUE(engine().QuitRequested());
}

// The Korean logo goes with the default language. The other rows use the English one, also for
// stored language 4, whose texts are Russian. The tag depends on the edition alone and may be
// empty.
TEST_F(LoginSceneTest, TheLogoFollowsThePreLoginLanguageAndCarriesTheEditionTag) {
    const struct {
        BasicObject::Edition edition;
        int storedLang;  // -1: none stored
        bool korean;
        const char* tail;
    } cases[] = {
        {BasicObject::Edition::Qrv, -1, true, "QRV"},
        {BasicObject::Edition::Xv, 1, false, "XV"},
        {BasicObject::Edition::Gravind, 4, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        FreshRun();
        // The edition is set after the reset and before the screen is built, so the logo is made
        // for the edition of this row.
        BasicObject::buildEdition = c.edition;
        if (c.storedLang >= 0) StoreLoginLanguage(c.storedLang);
        Load();
        auto* logo = GameObject::FindObjectOfType<LogoController>(true);
        ASSERT_NE(logo, nullptr) << "the login screen has no logo";
        // Both pictures must exist before their state is compared, since the logo switches between
        // two objects.
        ASSERT_TRUE(logo->korLogo && logo->engLogo);
        EXPECT_EQ(logo->korLogo->activeInHierarchy(), c.korean);
        // Checked together with the line above, this rules out both logos showing at once as well
        // as neither.
        EXPECT_EQ(logo->engLogo->activeInHierarchy(), !c.korean);
        GameObject* tail = BasicObject::getChildObject(logo->logo.get(), "TAIL");
        ASSERT_NE(tail, nullptr);
        EXPECT_EQ(tail->GetComponent<platform::Text>()->text, c.tail);
    }
}

}  // namespace
