// What the six question tasks share: the remembered options and their popup, the set count and
// answer window, the answer handling (one answer per window, O and X marks, the count of sets
// left), the end of the sets, the stop, a popup that holds the clock, and server-set steps.
#include <gtest/gtest.h>

#include "games/cognitive/quest/D2NxNSceneManager.h"
#include "games/cognitive/quest/D2SceneManager.h"
#include "games/cognitive/quest/MemoBoxSceneManager.h"
#include "games/cognitive/quest/MentalRotationSceneManager.h"
#include "games/cognitive/quest/POVSceneManager.h"
#include "games/cognitive/quest/StroopBoxController.h"
#include "games/cognitive/quest/StroopSceneManager.h"
#include "platform/engine/Log.h"
#include "QuestFixture.h"

namespace {

class QuestFrameTest : public QuestFixture {
protected:
    StroopSceneManager* StartStroop() { return OpenAndStart<StroopSceneManager>(StroopSceneAsset::kBuildIndex); }
    static int Ink(StroopSceneManager* m) { return m->questBox->colorNum; }
    static bool PressColor(int n) { return Press("ColorButton" + std::to_string(n)); }
};

struct DefaultCase {
    int index;
    const char* name;
    int windowPos;  // the shown window position, -1 when the popup has none
    const char* thirdDropdown;
    float showTerm;
    int showLoopCnt;
};

TEST_F(QuestFrameTest, FirstOpeningShowsTheDefaultsAndRunsFiftySetsWithTheTableWindow) {
    const DefaultCase cases[] = {
        {StroopSceneAsset::kBuildIndex, "Stroop", 2, nullptr, 3, 30},
        {POVSceneAsset::kBuildIndex, "point of view", 2, nullptr, 6, 60},
        {D2SceneAsset::kBuildIndex, "d2", 2, nullptr, 3, 0},  // waited in one piece
        {D2NxNSceneAsset::kBuildIndex, "d2 grid", -1, "BlockDropdown", 32, 320},
        {MentalRotationSceneAsset::kBuildIndex, "mental rotation", 2, nullptr, 15, 150},
        {MemoBoxSceneAsset::kBuildIndex, "chest quiz", 2, "GameLevelDropdown", 6, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine().LoadSceneNow(c.index);
        RunFrames(1);
        auto* m = platform::GameObject::FindObjectOfType<TrainSceneManager>();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(Press("ConfigButton"));
        EXPECT_TRUE(Shown("ConfigPopup"));
        EXPECT_DOUBLE_EQ(Scale(), 0.001);
        EXPECT_EQ(ShownChoice("SetCntDropdown"), 0);
        if (c.windowPos >= 0) {
            EXPECT_EQ(ShownChoice("IntervalDropdown"), c.windowPos);
        }
        if (c.thirdDropdown) {
            EXPECT_EQ(ShownChoice(c.thirdDropdown), 0);
        }
        ASSERT_TRUE(PressIn("ConfigPopup", "ConfigOkButton"));
        EXPECT_DOUBLE_EQ(Scale(), 1.0);

        ASSERT_TRUE(Press("StartButton"));
        EXPECT_FALSE(Shown("ConfigButton"));
        EXPECT_EQ(m->SetCnt, 50);
        EXPECT_EQ(m->leftSetCnt, 50);
        ASSERT_TRUE(UntilWindow(m));  // the grid sets its window with each set
        EXPECT_FLOAT_EQ(m->showTerm, c.showTerm);
        if (c.showLoopCnt > 0) {
            EXPECT_EQ(m->showLoopCnt, c.showLoopCnt);
        }
        EXPECT_EQ(TextOf("LeftSetText"), "50");
    }
    EXPECT_EQ(BasicObject::stroop, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(BasicObject::pov, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(BasicObject::d2, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(BasicObject::d2NxN, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(BasicObject::mentalRotation, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(BasicObject::memoBox, (std::array<int, 3>{0, 2, 0}));
}

TEST_F(QuestFrameTest, OptionsChosenHoldWhenTheSceneIsOpenedAgainAndTakeEffectAtTheStart) {
    Open<StroopSceneManager>(StroopSceneAsset::kBuildIndex);
    ASSERT_TRUE(Press("ConfigButton"));
    ASSERT_TRUE(Choose("SetCntDropdown", 1));
    ASSERT_TRUE(Choose("IntervalDropdown", 0));
    ASSERT_TRUE(PressIn("ConfigPopup", "ConfigOkButton"));
    EXPECT_EQ(BasicObject::stroop, (std::array<int, 2>{1, 0}));

    engine().LoadSceneNow(5);
    RunFrames(1);
    auto* m = Open<StroopSceneManager>(StroopSceneAsset::kBuildIndex);
    ASSERT_TRUE(Press("ConfigButton"));
    EXPECT_EQ(ShownChoice("SetCntDropdown"), 1);
    EXPECT_EQ(ShownChoice("IntervalDropdown"), 0);
    ASSERT_TRUE(PressIn("ConfigPopup", "ConfigOkButton"));
    ASSERT_TRUE(Press("StartButton"));
    EXPECT_EQ(m->SetCnt, 100);
    EXPECT_FLOAT_EQ(m->showTerm, 1.0f);
    EXPECT_EQ(m->showLoopCnt, 10);
}

TEST_F(QuestFrameTest, EachWindowTakesOneAnswerRightWrongOrTimedOut) {
    StroopSceneManager* m = StartStroop();
    const double start = GameNow();
    ASSERT_TRUE(UntilWindow(m));
    EXPECT_NEAR(GameNow() - start, 1.0, 1e-9);  // the count of sets left shows for 1 s first
    EXPECT_FALSE(Shown("OMark"));

    // Right: the ink's button. A second press, right or wrong, changes nothing.
    RunFor(0.25);
    ASSERT_TRUE(PressColor(Ink(m)));
    EXPECT_TRUE(Shown("OMark"));
    EXPECT_FALSE(Shown("XMark"));
    EXPECT_EQ(m->leftSetCnt, 49);
    EXPECT_FALSE(m->bWaitingAnswer);
    PressColor((Ink(m) + 1) % 4);
    PressColor(Ink(m));
    EXPECT_EQ(m->leftSetCnt, 49);
    EXPECT_FALSE(Shown("XMark"));

    // The answer is seen at the next 0.1-s poll; the mark stays 1 s, the count 1 s.
    const double answered = GameNow();
    ASSERT_TRUE(UntilWindow(m));
    EXPECT_NEAR(GameNow() - answered, 0.05 + 2.0, 1e-6);
    EXPECT_FALSE(Shown("OMark"));
    EXPECT_EQ(TextOf("LeftSetText"), "49");

    // Wrong: another colour's button.
    ASSERT_TRUE(PressColor((Ink(m) + 2) % 4));
    EXPECT_TRUE(Shown("XMark"));
    EXPECT_EQ(m->leftSetCnt, 48);

    // No answer for the whole window: wrong, one set fewer; a late press changes nothing.
    ASSERT_TRUE(UntilWindow(m));
    const double opened = GameNow();
    const int ink = Ink(m);
    ASSERT_TRUE(UntilClosed(m));
    EXPECT_NEAR(GameNow() - opened, 3.0, 1e-6);
    EXPECT_TRUE(Shown("XMark"));
    EXPECT_FALSE(Shown("OMark"));
    EXPECT_EQ(m->leftSetCnt, 47);
    PressColor(ink);
    EXPECT_EQ(m->leftSetCnt, 47);
    EXPECT_FALSE(Shown("OMark"));
}

TEST_F(QuestFrameTest, AfterTheLastSetTheMarkStaysNoQuestionComesAndTheClockRunsOn) {
    BasicObject::stroop = {0, 0};  // 50 sets of 1 s, left unanswered: 3 s each
    StroopSceneManager* m = StartStroop();
    ASSERT_EQ(m->iTrainSec, 300);
    RunFor(148.9);
    EXPECT_EQ(m->leftSetCnt, 1);
    EXPECT_TRUE(m->bWaitingAnswer);
    RunFor(0.2);  // the last window ends at 149 s
    EXPECT_EQ(m->leftSetCnt, 0);
    EXPECT_EQ(TextOf("LeftSetText"), "0");
    EXPECT_TRUE(Shown("XMark"));
    const std::string lastWord = TextOf("LetterText");

    RunFor(60);
    EXPECT_FALSE(QuestRunning(m));
    EXPECT_FALSE(m->bWaitingAnswer);
    EXPECT_TRUE(Shown("XMark"));
    EXPECT_EQ(TextOf("LetterText"), lastWord);
    EXPECT_EQ(m->leftSetCnt, 0);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->iTrainSec, 300 - 209);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);

    RunFor(92);  // the countdown ends the training
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(info->gameScoreStr, "0");  // the tasks add no game score
}

TEST_F(QuestFrameTest, TheStopEndsTheQuestionLoopAndLaterPressesCountNothing) {
    StroopSceneManager* m = StartStroop();
    ASSERT_TRUE(UntilWindow(m));
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_FALSE(QuestRunning(m));
    EXPECT_FALSE(m->bWaitingAnswer);
    PressColor(Ink(m));
    EXPECT_EQ(m->leftSetCnt, 50);
    EXPECT_FALSE(Shown("OMark"));
    RunFor(30);
    EXPECT_EQ(m->leftSetCnt, 50);
}

TEST_F(QuestFrameTest, APopupThatHoldsTheClockKeepsTheRestOfTheWindow) {
    StroopSceneManager* m = StartStroop();
    ASSERT_TRUE(UntilWindow(m));
    RunFor(1.0);
    ASSERT_TRUE(Press("PauseButton"));
    RunFor(600);  // 0.6 s of game time
    EXPECT_TRUE(m->bWaitingAnswer);
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    RunFor(1.3);
    EXPECT_TRUE(m->bWaitingAnswer);
    RunFor(0.2);
    EXPECT_FALSE(m->bWaitingAnswer);
    EXPECT_TRUE(Shown("XMark"));
}

struct ServerSetCase {
    float trainingTestCount;
    int trainingTime;
    int sets;
    float window;
    bool logged;
};

TEST_F(QuestFrameTest, AServerSetStepTakesOnlyPositionsOfTheListsAndElseTheRememberedChoice) {
    // Nothing fills the server set's option arrays, so a step normally finds -1 there.
    const ServerSetCase cases[] = {
        {-1.0f, -1, 150, 1, true},  // remembered: 150 sets, 1 s
        {1.7f, 1, 100, 2, false},   // integer part 1: 100 sets; window position 1: 2 s
        {9.0f, 4, 150, 5, true},    // set-count position 9 is no option
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trainingTestCount);
        BasicObject::stroop = {2, 0};
        BasicObject::bServerSetTraining = true;
        BasicObject::curServerSetTrainingOrder = 0;
        BasicObject::trainingTestCount[0] = c.trainingTestCount;
        BasicObject::trainingTime[0] = c.trainingTime;
        platform::LogCapture log;
        auto* m = Open<StroopSceneManager>(StroopSceneAsset::kBuildIndex);
        RunFor(2.0);  // the server set starts the training by itself
        ASSERT_TRUE(BasicObject::bTraining);
        EXPECT_EQ(m->SetCnt, c.sets);
        EXPECT_FLOAT_EQ(m->showTerm, c.window);
        EXPECT_EQ(log.Contains("is not an option"), c.logged);
    }
}

}  // namespace
