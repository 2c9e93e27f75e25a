// The program's time as a person meets it: in real time the virtual clock keeps pace with the
// wall clock through waits and between commands; the fast clock moves only through the commands
// and stands still while the program waits for the next one; a reply on its way holds the fast
// clock only for a moment and never past the app's own wait for it. The wall clock and the
// sleeping are the test's own, so nothing here sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "Console.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A wall clock that moves only when the program sleeps.
struct FakeWall {
    double now = 100;
    AppRunner::Timing Timing() {
        return {[this] { return now; }, [this](double s) { now += std::max(s, 1e-6); }};
    }
};

// A person at the keyboard: each line is typed a while after the one before.
class TypingConsole : public Console {
public:
    struct Typed {
        double after;  // wall seconds after the previous line was taken
        std::string line;
    };
    TypingConsole(FakeWall& wall, std::vector<Typed> lines) : wall_(wall), lines_(lines.begin(), lines.end()) {
        due_ = wall_.now + (lines_.empty() ? 0 : lines_.front().after);
    }
    void ShowScreen(const std::string&, bool) override {}
    void Answer(const std::string& text) override { answers.push_back(text); }
    void Note(const std::string&) override {}
    std::optional<std::string> NextLine(double seconds) override {
        if (lines_.empty()) return std::nullopt;
        if (wall_.now < due_) wall_.now = std::min(due_, wall_.now + seconds);  // waiting for a key
        if (wall_.now < due_) return std::nullopt;
        std::string line = lines_.front().line;
        lines_.pop_front();
        due_ = wall_.now + (lines_.empty() ? 0 : lines_.front().after);
        return line;
    }
    bool Closed() const override { return lines_.empty(); }
    std::vector<std::string> answers;

private:
    FakeWall& wall_;
    std::deque<Typed> lines_;
    double due_ = 0;
};

class AppRunnerTimeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().RegisterScene(0, "Empty", [] { GameObject::Create("Nothing"); });
        engine().LoadSceneNow(0);
        engine().RunFrames(1);
    }
    AppRunner Runner(bool fast) { return AppRunner(AppRunner::Options{fast, "", 0}, out, wall.Timing()); }

    FakeWall wall;
    std::ostringstream out;
};

TEST_F(AppRunnerTimeTest, InRealTimeAWaitLetsItsSecondsPassOnTheWallClockInStep) {
    AppRunner runner = Runner(false);
    const double wall0 = wall.now, virtual0 = Now();
    double mostAhead = -1e9, mostBehind = -1e9;
    runner.SetObserver([&] {
        const double lead = (Now() - virtual0) - (wall.now - wall0);
        mostAhead = std::max(mostAhead, lead);
        mostBehind = std::max(mostBehind, -lead);
    });
    EXPECT_EQ(runner.Command("wait 20"), "");
    EXPECT_NEAR(Now() - virtual0, 20, 1e-9);
    EXPECT_NEAR(wall.now - wall0, 20, 0.02);
    // The app never runs ahead of the wall clock, and lags it by no more than a look at the input.
    EXPECT_LE(mostAhead, 1e-9);
    EXPECT_LE(mostBehind, 0.02);

    // A waitfor that gives up has waited its limit in real time, not run the app ahead.
    const double wall1 = wall.now, virtual1 = Now();
    EXPECT_EQ(runner.Command("waitfor \"never shown\" 5"), "gave up waiting for: never shown");
    EXPECT_NEAR(Now() - virtual1, 5, 1e-9);
    EXPECT_NEAR(wall.now - wall1, 5, 0.02);
}

TEST_F(AppRunnerTimeTest, TheFastClockStandsStillBetweenCommandsAndRealTimeRunsOn) {
    const std::vector<TypingConsole::Typed> person = {{0, "wait 1"}, {30, "show"}, {10, "wait 2"}, {20, "quit"}};
    {
        AppRunner runner = Runner(true);
        TypingConsole console(wall, person);
        const double wall0 = wall.now, virtual0 = Now();
        EXPECT_EQ(runner.Run(console), 0);
        EXPECT_GE(wall.now - wall0, 60);  // the person took a minute
        // Only the waits and a few frames per command moved the app.
        EXPECT_GE(Now() - virtual0, 3);
        EXPECT_LT(Now() - virtual0, 3.5);
    }
    Engine::Reset();
    SetUp();
    {
        AppRunner runner = Runner(false);
        TypingConsole console(wall, person);
        const double wall0 = wall.now, virtual0 = Now();
        EXPECT_EQ(runner.Run(console), 0);
        EXPECT_NEAR(Now() - virtual0, wall.now - wall0, 0.1);
        EXPECT_GE(Now() - virtual0, 60);
    }
}

// A server that takes the request and never answers: the app's own 20-second wait for the
// reply ends after 20 seconds of the wall clock in both modes, not after the HTTP time-out.
TEST_F(AppRunnerTimeTest, AReplyThatNeverComesDoesNotHoldTheAppsOwnWait) {
    for (bool fast : {true, false}) {
        Engine::Reset();
        SetUp();
        AppRunner runner = Runner(fast);
        runner.SetBusyProbe([] { return true; });
        const double wall0 = wall.now;
        double endedAt = -1;
        engine().clock().AfterReal(20, [&] { endedAt = wall.now; });
        EXPECT_EQ(runner.Command("wait 30"), "");
        ASSERT_GE(endedAt, 0) << fast;
        EXPECT_NEAR(endedAt - wall0, 20, 0.05) << fast;
    }
}

// A reply that is on its way stops the fast clock until it is there, so a script sees it at the
// same virtual moment whatever the network's pace.
TEST_F(AppRunnerTimeTest, TheFastClockWaitsForAReplyOnItsWay) {
    AppRunner runner = Runner(true);
    const double replyAt = wall.now + 0.3;
    runner.SetBusyProbe([&] { return wall.now < replyAt; });
    const double virtual0 = Now();
    double virtualAtReply = -1;
    runner.SetObserver([&] {
        if (virtualAtReply < 0 && wall.now >= replyAt) virtualAtReply = Now();
    });
    EXPECT_EQ(runner.Command("wait 10"), "");
    EXPECT_NEAR(virtualAtReply - virtual0, engine().FrameLength(), 1e-6);
    EXPECT_NEAR(Now() - virtual0, 10, 1e-9);
    EXPECT_LT(wall.now - replyAt, 0.1);  // and then ran on as fast as it goes
}

// Commands typed while a scene is loading go to the new scene.
TEST_F(AppRunnerTimeTest, ACommandTypedWhileASceneLoadsReachesTheNewScene) {
    bool started = false;
    engine().RegisterScene(0, "Menu", [this] {
        GameObject* popup = GameObject::Create("LoadingPopup");
        GameObject::Create("Text", popup)->AddComponent<Text>()->text = "Loading..";
        popup->SetActive(false);
        auto* go = GameObject::Create("Go")->AddComponent<Button>();
        go->onClick.Subscribe([this, popup] {
            popup->SetActive(true);
            engine().clock().AfterReal(0.5, [this] { engine().LoadScene(1); });
        });
    });
    engine().RegisterScene(1, "Training", [&started] {
        GameObject::Create("Start")->AddComponent<Button>()->onClick.Subscribe([&started] { started = true; });
    });
    engine().LoadSceneNow(0);
    engine().RunFrames(3);
    AppRunner runner = Runner(true);
    EXPECT_EQ(runner.Command("1"), "");
    EXPECT_EQ(engine().ActiveSceneIndex(), 0);  // still loading
    EXPECT_EQ(runner.Command("1"), "");
    EXPECT_EQ(engine().ActiveSceneIndex(), 1);
    EXPECT_TRUE(started);
}

}  // namespace
