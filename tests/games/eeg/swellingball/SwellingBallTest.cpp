// The swelling ball on the virtual clock: sizes and colours by the score's band, the look
// switches, the background mode (settings popup, stored per user, counting clock, hidden
// minutes), the server set, and the stop.
#include <gtest/gtest.h>

#include <string>

#include "games/eeg/swellingball/SwellingBallSceneManager.h"
#include "games/eeg/GameSceneFixture.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "scenes/SwellingBallSceneAsset.h"

using platform::GameObject;
using Balltype = SwellingBallSceneManager::Balltype;

namespace {

// Opens the swelling ball scene on the fixture's clock and reads the result back from the scene by
// object name. The looks are children of the object "Ball", and the size sits on that parent, so
// size and look can be checked separately. The helpers search whatever scene is open, so call them
// after Open().
class SwellingBallTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(SwellingBallSceneAsset::kBuildIndex, SwellingBallSceneAsset::kName, &SwellingBallSceneAsset::Build);
    }
    SwellingBallSceneManager* Open() {
        SwellingBallSceneManager* m = OpenScene<SwellingBallSceneManager>(SwellingBallSceneAsset::kBuildIndex);
        EXPECT_NE(m, nullptr);
        return m;
    }
    static GameObject* Look(const std::string& name) { return BasicObject::getChildObject(GameObject::Find("Ball"), name); }
    // The name must be a child of "Ball" that carries a MeshRenderer; nothing here checks for
    // null.
    static platform::Color ColourOf(const std::string& name) {
        return Look(name)->GetComponent<platform::MeshRenderer>()->material->color;
    }
    static float BallScale() { return GameObject::Find("Ball")->transform().localScale.x; }
    static float CrossScale() { return Obj("Crosshair")->transform().localScale.x; }
    // The looks on show, as their names.
    static std::string Showing() {
        // Collects the visible looks in this fixed order, so two at once would read "Neuroball
        // Baseball". Comparing with a single name therefore also proves that the other five are
        // hidden.
        std::string out;
        for (const char* n : {"Neuroball", "NeuroBall_Big", "Baseball", "Tennisball", "Target01", "Target02"})
            if (Shown(n)) out += std::string(out.empty() ? "" : " ") + n;
        return out;
    }
    // The toggle is set between opening the popup and confirming it. A failed ASSERT leaves just
    // this helper, so the calling test carries on after it.
    void SetBackgroundModeInPopup(bool on) {
        ASSERT_TRUE(Press("ConfigButton"));
        Obj("BGModeToggle")->GetComponent<platform::Toggle>()->SetIsOn(on);
        ASSERT_TRUE(PressIn("ConfigPopup", "ConfigOkButton"));
    }
};

TEST_F(SwellingBallTest, SetUpShowsTheGreenNeuroballAtRest) {
    SwellingBallSceneManager* m = Open();
    EXPECT_EQ(m->trainName, "VEK-SwellBall");
    // The manager's neuroBall is the parent "Ball", not the child look called "Neuroball".
    EXPECT_EQ(m->neuroBall.get(), GameObject::Find("Ball"));
    EXPECT_EQ(m->_currentBall, Balltype::Neuroball);
    EXPECT_EQ(Showing(), "Neuroball");
    EXPECT_EQ(ColourOf("Neuroball"), SwellingBallSceneManager::Green());
    EXPECT_TRUE(Shown("TrainMinDropdown"));
    EXPECT_FALSE(m->BackgroundMode());
}

TEST_F(SwellingBallTest, EachTickSwellsTheBallAndTheCrosshairToTheScoresBand) {
    struct Case {
        double score;
        float ball, cross;
    };
    // The upper edge belongs to the lower band: 2.0 still gives 1.5 while 2.5 gives 2, and 4.0
    // gives 2.5 while 4.01 gives 3. The crosshair is a fifth of the ball in each row, for example
    // 0.3 to 1.5.
    for (const Case& c : {Case{0.0, 1, 0.2f}, Case{0.5, 1.5f, 0.3f}, Case{2.0, 1.5f, 0.3f}, Case{2.5, 2, 0.4f},
                          Case{3.5, 2.5f, 0.5f}, Case{4.0, 2.5f, 0.5f}, Case{4.01, 3, 0.6f}}) {
        SCOPED_TRACE(c.score);
        band->curScore = c.score;
        // The scene is opened anew for each case, so a case does not start from the size the one
        // before it reached.
        Open();
        ASSERT_TRUE(PressStart());
        RunFor(2.5);  // a tick's 1 s tween, and one more tick to the same size
        EXPECT_NEAR(BallScale(), c.ball, 1e-4);
        EXPECT_NEAR(CrossScale(), c.cross, 1e-4);
    }
}

TEST_F(SwellingBallTest, TheScaleEasesInAndOutOverOneSecond) {
    band->curScore = 5;
    Open();
    ASSERT_TRUE(PressStart());
    const double start = Now();
    RunFor(1.0);
    const double tick = Now();
    RunFor(0.25 - (Now() - tick) + 1.0 / 120);
    // Sine in-out at a quarter: 0.146 of the way (linear would be 0.25).
    const double k = (BallScale() - 1.0) / 2.0;
    // A score of 5 takes the ball from 1 to 3, so k is the share of that distance covered: (1 -
    // cos(pi / 4)) / 2 = 0.146. The tolerance leaves room for a frame's delay and still rules out
    // the linear 0.25.
    EXPECT_NEAR(k, 0.146, 0.03);
    // Stops just short of the second tick at 2 s, so the full size comes from the first tween
    // alone. At 0.99 of the way the easing is about 0.0005 below 3, within the tolerance.
    RunFor(start + 2.0 - Now() - 0.01);
    EXPECT_NEAR(BallScale(), 3.0f, 1e-3);
}

TEST_F(SwellingBallTest, OnlyTheNeuroballOnShowChangesColour) {
    band->curScore = 3;
    SwellingBallSceneManager* m = Open();
    ASSERT_TRUE(PressStart());
    RunFor(2.5);
    EXPECT_EQ(ColourOf("Neuroball"), SwellingBallSceneManager::Yellow());
    EXPECT_EQ(ColourOf("NeuroBall_Big"), SwellingBallSceneManager::Yellow());  // its rest colour

    m->_SwichBall_Neuroball_btn_evt();  // the big one, yellow at rest, green while active
    // Switching the look does not recolour it; the new colour comes with the next tick.
    EXPECT_EQ(ColourOf("NeuroBall_Big"), SwellingBallSceneManager::Yellow());
    RunFor(2.0);
    // The score is still 3. The big ball turns green where the small one turned yellow, and at 0
    // it returns to yellow, so its two colours are the reverse of the small one's.
    EXPECT_EQ(ColourOf("NeuroBall_Big"), SwellingBallSceneManager::Green());
    band->curScore = 0;
    RunFor(2.0);
    EXPECT_EQ(ColourOf("NeuroBall_Big"), SwellingBallSceneManager::Yellow());

    m->_SwichBall_Sportball_btn_evt();
    // Read before the score rises, so the comparison below would show a recolouring by the ticks
    // that follow.
    const platform::Color baseball = ColourOf("Baseball");
    band->curScore = 4.5;
    RunFor(2.0);
    EXPECT_EQ(ColourOf("Baseball"), baseball);
    EXPECT_NEAR(BallScale(), 3.0f, 1e-3);  // the ball swells whatever look is on show
}

TEST_F(SwellingBallTest, SwitchButtonsStepThroughTheirLooks) {
    SwellingBallSceneManager* m = Open();
    ASSERT_TRUE(Press("SwichBall_Target_btn"));
    EXPECT_EQ(m->_currentBall, Balltype::Target_01);
    EXPECT_EQ(Showing(), "Target01");
    ASSERT_TRUE(Press("SwichBall_Target_btn"));
    EXPECT_EQ(Showing(), "Target02");
    // Coming from another kind of look, the first press shows the first look of the pair; the
    // second look needs a second press.
    ASSERT_TRUE(Press("SwichBall_Neuroball_btn"));
    EXPECT_EQ(m->_currentBall, Balltype::Neuroball);
    EXPECT_EQ(Showing(), "Neuroball");
    ASSERT_TRUE(Press("SwichBall_Neuroball_btn"));
    EXPECT_EQ(m->_currentBall, Balltype::NeuroBall_Big);
    EXPECT_EQ(Showing(), "NeuroBall_Big");
    EXPECT_EQ(ColourOf("NeuroBall_Big"), SwellingBallSceneManager::Yellow());

    m->_SwichBall_Neuroball_btn_evt();  // back to the neuroball, then three sports-ball presses
    // The third press wraps round from the second look to the first.
    for (const char* expected : {"Baseball", "Tennisball", "Baseball"}) {
        ASSERT_TRUE(Press("SwichBall_Sportball_btn"));
        EXPECT_EQ(Showing(), expected);
    }
    EXPECT_EQ(m->_currentBall, Balltype::Baseball);
}

TEST_F(SwellingBallTest, BackgroundModeIsStoredPerUserAndCountsTheClockUp) {
    // The user is set before the scene opens, because the mode is stored per user and read for the
    // current one.
    BasicObject::userId = "user7";
    SwellingBallSceneManager* m = Open();
    SetBackgroundModeInPopup(true);
    EXPECT_TRUE(m->BackgroundMode());
    // The fallback "?" differs from both stored values, so a missing entry cannot pass for a mode
    // that is off.
    EXPECT_EQ(store->GetStrVal(DataManager::KEY_SWELLINGBALL_BGMODE, "?"), "1");
    EXPECT_FALSE(Shown("TrainMinDropdown"));
    EXPECT_EQ(Scale(), 1.0);

    // Opened again, the scene keeps the mode; the popup's toggle shows it.
    store->bSwellingBallBGMode = false;
    // The flag in memory was just cleared, so a mode that is on here must come from the stored
    // value.
    m = Open();
    EXPECT_TRUE(m->BackgroundMode());
    EXPECT_FALSE(Shown("TrainMinDropdown"));
    ASSERT_TRUE(Press("ConfigButton"));
    EXPECT_TRUE(Obj("BGModeToggle")->GetComponent<platform::Toggle>()->isOn());
    ASSERT_TRUE(PressIn("ConfigPopup", "ConfigOkButton"));

    ASSERT_TRUE(PressStart());
    EXPECT_TRUE(m->bCountUp);
    EXPECT_EQ(TextOf("TimeText"), "00 : 00");
    // The extra half second keeps the reading between two ticks. 700 s is 11 minutes and 40
    // seconds, and well past the 300 s at which a training with the default minutes ends.
    RunFor(700.5);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->iTrainSec, 700);
    EXPECT_EQ(TextOf("TimeText"), "11 : 40");
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    RunFor(3);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 700);  // the loop ended at the stop
    EXPECT_EQ(server->sent.size(), 1u);

    // Another user has the mode off.
    BasicObject::userId = "user8";
    // The store still holds the first user's entry, so the user id is what separates the two
    // modes.
    m = Open();
    EXPECT_FALSE(m->BackgroundMode());
    EXPECT_TRUE(Shown("TrainMinDropdown"));
}

TEST_F(SwellingBallTest, WithoutBackgroundModeTheMinutesSetTheLength) {
    SwellingBallSceneManager* m = Open();
    // Switching on and off again shows that the dropdown comes back and that no trace of the mode
    // is left in the clock.
    SetBackgroundModeInPopup(true);
    SetBackgroundModeInPopup(false);
    EXPECT_TRUE(Shown("TrainMinDropdown"));
    ASSERT_TRUE(PressStart());
    EXPECT_FALSE(m->bCountUp);
    EXPECT_EQ(m->iTrainSec, 300);
    RunFor(300.5);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 300);
    EXPECT_EQ(info->gameScoreStr, "0");
}

TEST_F(SwellingBallTest, InAServerSetBackgroundModeCountsUpToo) {
    store->SetVal(DataManager::KEY_SWELLINGBALL_BGMODE, "1");
    BasicObject::bServerSetTraining = true;
    BasicObject::trainingOrder[0] = 1;
    BasicObject::trainingTime[0] = 0;
    BasicObject::iServerSetTrainCount = 1;
    SwellingBallSceneManager* m = Open();
    EXPECT_FALSE(Shown("StartButton"));
    // A server set has no start button: the training begins by itself 2 s after opening, so it is
    // still off at 1.9 s and on at 2.1 s.
    RunFor(1.9);
    EXPECT_FALSE(BasicObject::bTraining);
    RunFor(0.2);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_TRUE(m->bCountUp);
    RunFor(400);
    EXPECT_TRUE(BasicObject::bTraining);
    // Training began at 2 s and the clock now stands at about 402.1 s, which makes 400 whole
    // seconds counted up.
    EXPECT_EQ(m->iTrainSec, 400);
}

}  // namespace
