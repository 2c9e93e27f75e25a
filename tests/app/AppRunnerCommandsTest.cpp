// The program's commands for the on-screen controls that are not plain buttons: a button held
// for a while, a stick held at a value, and the number keys.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "platform/engine/Component.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/KeyboardInput.h"
#include "platform/ui/TouchAxis.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Notes the number keys a frame sees.
class DigitWatcher : public Component {
public:
    // Static because the scene builder creates the component and the tests keep no pointer to it.
    // It outlives a single test, so SetUp has to clear it.
    static inline std::vector<int> seen;
    void Update() override {
        // Looks at all ten digits in each frame, so a key reported as down for two frames would be
        // noted twice and fail the once-per-press test.
        for (int d = 0; d <= 9; ++d)
            if (KeyboardInput::GetKeyDown(KeyboardInput::Digit(d))) seen.push_back(d);
    }
};

class AppRunnerCommandsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DigitWatcher::seen.clear();
        // -1 stands for "never happened", which the test of refused commands relies on.
        pressedAt = releasedAt = -1;
        engine().RegisterScene(0, "Controls", [this] {
            GameObject* pad = GameObject::Create("Touchpad");
            auto* map = GameObject::Create("MapButton", pad)->AddComponent<HoldButton>();
            map->onPress.Subscribe([this] { pressedAt = Now(); });
            map->onRelease.Subscribe([this] { releasedAt = Now(); });
            GameObject::Create("DPad", pad)->AddComponent<TouchAxis>();
            GameObject::Create("Keys")->AddComponent<DigitWatcher>();
        });
        engine().LoadSceneNow(0);
        // One frame runs before the first command, so the new scene's objects have been through a
        // frame.
        engine().RunFrames(1);
    }
    std::ostringstream out;
    // The first option selects the fast clock: holds and waits pass in virtual time, and the tests
    // don't wait for them.
    AppRunner runner{AppRunner::Options{true, "", 0}, out};
    double pressedAt = -1, releasedAt = -1;
};

TEST_F(AppRunnerCommandsTest, HoldPressesTheButtonForTheGivenSecondsThenLetsGo) {
    const double start = Now();
    // An empty answer means that the command was accepted; a refusal returns its reason as text.
    EXPECT_EQ(runner.Command("hold MapButton 2.5"), "");
    EXPECT_NEAR(pressedAt, start, 1e-9);
    EXPECT_NEAR(releasedAt - pressedAt, 2.5, 1e-6);
    EXPECT_EQ(runner.Command("hold MapButton 0"), "");  // a tap: down and up again
    EXPECT_NEAR(releasedAt, pressedAt, 1e-9);
}

TEST_F(AppRunnerCommandsTest, StickHoldsItsValueUntilSetAgain) {
    EXPECT_EQ(runner.Command("stick DPad 0 1"), "");
    // Three seconds pass with no further stick command, which shows that the value stays by
    // itself.
    runner.Command("wait 3");
    EXPECT_EQ(TouchAxis::Get("DPad"), Vector2(0, 1));
    EXPECT_EQ(runner.Command("stick DPad -2 0.5"), "");  // beyond the rim: at the rim
    // Each axis is limited on its own: -2 becomes -1 and 0.5 stays. Scaling the whole vector to
    // length 1 would give about (-0.97, 0.24).
    EXPECT_EQ(TouchAxis::Get("DPad"), Vector2(-1, 0.5f));
    EXPECT_EQ(runner.Command("stick DPad 0 0"), "");
    EXPECT_EQ(TouchAxis::Get("DPad"), Vector2(0, 0));
}

TEST_F(AppRunnerCommandsTest, NumberKeysReachTheGameOncePerPress) {
    // The two 5s in a row need the key to come up in between, or the second would not count as a
    // new press.
    for (const char* k : {"key 1", "key 5", "key 5", "key 0"}) EXPECT_EQ(runner.Command(k), "") << k;
    EXPECT_EQ(DigitWatcher::seen, (std::vector<int>{1, 5, 5, 0}));
}

TEST_F(AppRunnerCommandsTest, MistypedOrUnknownControlsAreRefusedWithAReason) {
    // Malformed arguments, a negative or nan time among them, are answered with the usage; a
    // well-formed command for an unknown control is answered with the name it couldn't find.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hold MapButton", "hold NAME SECONDS"},
        {"hold MapButton -1", "hold NAME SECONDS"},
        {"hold MapButton nan", "hold NAME SECONDS"},
        {"hold Nothing 1", "no button to hold: Nothing"},
        {"stick DPad 1", "stick NAME X Y"},
        {"stick Nothing 0 1", "no stick: Nothing"},
        {"key 12", "unknown key: 12"},
    };
    for (const auto& [command, answer] : cases) EXPECT_EQ(runner.Command(command), answer) << command;
    // Two of the refused holds name the real button, so this shows that the seconds are checked
    // before anything is pressed.
    EXPECT_EQ(pressedAt, -1);
    // "key 12" must not arrive as 1, as 2 or as both.
    EXPECT_TRUE(DigitWatcher::seen.empty());
}

}  // namespace
