// The d2 mark test "D2-1": target and non-target sets, the arrow, answers by O, X and the check
// button, and sets that last their whole window.
#include <gtest/gtest.h>

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/D2SceneManager.h"
#include "QuestFixture.h"

namespace {

class D2Test : public QuestFixture {
protected:
    D2SceneManager* Start() { return OpenAndStart<D2SceneManager>(D2SceneAsset::kBuildIndex); }
    // Runs to the next window whose set holds the target (or not).
    bool UntilSetOfKind(D2SceneManager* m, bool target) {
        for (int i = 0; i < 40; ++i) {
            if (!UntilWindow(m)) return false;
            if (m->bCorrectQuest == target) return true;
            if (!UntilClosed(m)) return false;
        }
        return false;
    }
};

// Dashes shown: single dashes count one, a doubled dash two.
int DashCount(const D2MarkController& mark) {
    int n = 0;
    for (int i = 0; i < D2MarkController::kDotCount; ++i)
        if (mark.IsDotVisible(i)) n += i < 4 ? 1 : 2;
    return n;
}

bool LooksLikeTarget(const D2MarkController& mark) { return mark.GetLetterNum() == 0 && DashCount(mark) == 2; }

TEST_F(D2Test, ATargetSetShowsTheTargetOnExactlyOneMarkWithTheArrowAtItAndANonTargetSetNever) {
    auto* m = Start();
    EXPECT_EQ(m->trainName, "D2-1");
    EXPECT_FALSE(Shown("Arrow"));
    EXPECT_FALSE(Shown("CheckButtons"));
    int targets = 0, others = 0;
    for (int q = 0; q < 45; ++q) {
        ASSERT_TRUE(UntilWindow(m)) << q;
        const D2MarkController& a = *m->markControllers[0];
        const D2MarkController& b = *m->markControllers[1];
        ASSERT_TRUE(a.IsLetterSet() && b.IsLetterSet());
        for (const D2MarkController* mark : {&a, &b}) {
            const int dashes = DashCount(*mark);
            EXPECT_TRUE(dashes == 1 || dashes == 2);
        }
        EXPECT_TRUE(Shown("Arrow"));
        EXPECT_TRUE(Shown("CheckButtons"));
        const platform::Vector3 arrow = m->arrow->transform().localScale;
        if (m->bCorrectQuest) {
            ++targets;
            EXPECT_NE(LooksLikeTarget(a), LooksLikeTarget(b));
            EXPECT_EQ(arrow, m->arrowScale[LooksLikeTarget(a) ? 0 : 1]);
        } else {
            ++others;
            EXPECT_FALSE(LooksLikeTarget(a));
            EXPECT_FALSE(LooksLikeTarget(b));
            EXPECT_NE(a.GetLetterNum(), b.GetLetterNum());
            EXPECT_TRUE(arrow == m->arrowScale[0] || arrow == m->arrowScale[1]);
        }
        ASSERT_TRUE(Press(m->bCorrectQuest ? "OButton" : "XButton"));
        EXPECT_TRUE(Shown("OMark"));
        ASSERT_TRUE(UntilClosed(m));
        // Cleared before the next set.
        ASSERT_TRUE(engine().RunUntil([] { return !Shown("Arrow"); }, 10));
        EXPECT_FALSE(m->markControllers[0]->IsLetterSet());
        EXPECT_FALSE(Shown("OMark"));
        EXPECT_FALSE(Shown("CheckButtons"));
    }
    EXPECT_GT(targets, 10);
    EXPECT_GT(others, 10);
    // The scene's arrow points at mark 1; mirrored it points at mark 0.
    EXPECT_EQ(m->arrowScale[0], (platform::Vector3{-1, 1, 1}));
    EXPECT_EQ(m->arrowScale[1], (platform::Vector3{1, 1, 1}));
}

struct AnswerCase {
    bool target;
    const char* button;
    bool right;
};

TEST_F(D2Test, OXAndCheckButtonsAreJudgedByWhetherTheSetHoldsTheTarget) {
    const AnswerCase cases[] = {
        {true, "OButton", true},  {true, "XButton", false},  {true, "CheckButton", true},
        {false, "OButton", false}, {false, "XButton", true}, {false, "CheckButton", false},
    };
    auto* m = Start();
    int left = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target ? "target, " : "no target, ") + c.button);
        ASSERT_TRUE(UntilSetOfKind(m, c.target));
        left = m->leftSetCnt;
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(Shown("OMark"), c.right);
        EXPECT_EQ(Shown("XMark"), !c.right);
        EXPECT_EQ(m->leftSetCnt, left - 1);
        // A second press in the same set changes nothing.
        Press("OButton");
        Press("CheckButton");
        EXPECT_EQ(m->leftSetCnt, left - 1);
        EXPECT_EQ(Shown("XMark"), !c.right);
        ASSERT_TRUE(UntilClosed(m));
    }
}

TEST_F(D2Test, AnEarlyAnswerDoesNotShortenTheSetAndAnUnansweredSetCountsAsWrong) {
    auto* m = Start();
    ASSERT_TRUE(UntilWindow(m));
    const double opened = GameNow();
    RunFor(0.2);
    ASSERT_TRUE(Press("OButton"));
    ASSERT_TRUE(UntilClosed(m));  // already closed by the answer
    ASSERT_TRUE(UntilWindow(m));
    EXPECT_NEAR(GameNow() - opened, 3.0 + 0.4 + 1.0, 1e-6);

    // No answer: the window's end counts it wrong, target or not.
    const double second = GameNow();
    ASSERT_TRUE(UntilClosed(m));
    EXPECT_NEAR(GameNow() - second, 3.0, 1e-6);
    EXPECT_TRUE(Shown("XMark"));
    EXPECT_EQ(m->leftSetCnt, 48);
}

}  // namespace
