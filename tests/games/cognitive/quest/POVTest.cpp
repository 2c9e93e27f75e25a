// The point-of-view task: four answer cameras at viewpoints of four different groups, one arrow
// on the marked camera's viewpoint, one figure, and the answer by the marked camera's button.
#include <gtest/gtest.h>

#include <set>

#include "games/cognitive/quest/POVSceneManager.h"
#include "QuestFixture.h"

namespace {

class POVTest : public QuestFixture {};

// Viewpoint groups: {0}, {1, 7}, {2, 6}, {3, 5}, {4}.
int GroupOf(int view) { return view <= 4 ? view : 8 - view; }

TEST_F(POVTest, EveryQuestionLeavesOutOneGroupAndMarksTheViewpointOfOneCamera) {
    auto* m = OpenAndStart<POVSceneManager>(POVSceneAsset::kBuildIndex);
    EXPECT_FALSE(Shown("Scoreboard"));
    EXPECT_FALSE(Shown("TimeOverText"));
    std::set<int> viewsSeen;
    for (int q = 0; q < 30; ++q) {
        ASSERT_TRUE(UntilWindow(m)) << q;
        // Four cameras in four different groups leave out exactly one of the five. Views 1 and 7
        // both map to 1, as 8 - 7 = 1, so using both would shrink the set to three and fail.
        std::set<int> groups;
        for (int i = 0; i < 4; ++i) {
            const int view = m->buttonCamTansformNums[static_cast<std::size_t>(i)];
            ASSERT_GE(view, 0);
            ASSERT_LT(view, 8);
            viewsSeen.insert(view);
            groups.insert(GroupOf(view));
            EXPECT_EQ(m->questCam[static_cast<std::size_t>(i)]->transform().localPosition,
                      m->camTransform[static_cast<std::size_t>(view)]->transform().localPosition);
            EXPECT_TRUE(Shown("AnswerButton" + std::to_string(i)));
        }
        EXPECT_EQ(groups.size(), 4u);
        int arrowsShown = 0;
        for (int v = 0; v < 8; ++v)
            if (m->arrows[static_cast<std::size_t>(v)]->activeSelf()) {
                // The arrow's index is a viewpoint, while correctButtonNum is a camera, so the
                // marked camera has to be translated through buttonCamTansformNums before the two
                // can be compared.
                ++arrowsShown;
                EXPECT_EQ(v, m->buttonCamTansformNums[static_cast<std::size_t>(m->correctButtonNum)]);
            }
        EXPECT_EQ(arrowsShown, 1);
        int figures = 0;
        for (std::size_t f = 0; f < m->models.size(); ++f) {
            // A figure and its shadow are switched together; a shadow left on would belong to a
            // figure that is not shown.
            EXPECT_EQ(m->models[f]->activeSelf(), m->shadows[f]->activeSelf());
            figures += m->models[f]->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(figures, 1);

        // Right and wrong answers in turn.
        const bool right = q % 2 == 0;
        // For a wrong answer the offset is 1 to 3, so it can never come back to the marked button.
        // With button 2 marked and q = 5 it is 3, and (2 + 3) % 4 presses button 1.
        const int button = right ? m->correctButtonNum : (m->correctButtonNum + 1 + q % 3) % 4;
        ASSERT_TRUE(Press("AnswerButton" + std::to_string(button)));
        EXPECT_EQ(Shown("OMark"), right);
        EXPECT_EQ(Shown("XMark"), !right);

        // Between questions nothing of the question shows and no viewpoint is held.
        ASSERT_TRUE(engine().RunUntil([] { return !Shown("AnswerButton0"); }, 5));
        // All four entries must return to -1, which stands for no viewpoint.
        EXPECT_EQ(m->buttonCamTansformNums, (std::array<int, 4>{-1, -1, -1, -1}));
        EXPECT_FALSE(Shown("OMark"));
        EXPECT_FALSE(Shown("XMark"));
    }
    EXPECT_EQ(viewsSeen.size(), 8u);  // every viewpoint serves
    // Right and wrong answers each use up one question, so 30 of the 50 are gone.
    EXPECT_EQ(m->leftSetCnt, 20);
}

TEST_F(POVTest, AnUnansweredQuestionEndsWithTheXMarkAfterItsWindow) {
    auto* m = OpenAndStart<POVSceneManager>(POVSceneAsset::kBuildIndex);
    ASSERT_TRUE(UntilWindow(m));
    const double opened = GameNow();
    ASSERT_TRUE(UntilClosed(m));
    EXPECT_NEAR(GameNow() - opened, 6.0, 1e-6);
    EXPECT_TRUE(Shown("XMark"));
    EXPECT_EQ(m->leftSetCnt, 49);
    // The press itself succeeds, but with the window closed it is not judged: even the right
    // button brings no O mark and the count stays at 49.
    ASSERT_TRUE(Press("AnswerButton" + std::to_string(m->correctButtonNum)));  // still shown
    EXPECT_FALSE(Shown("OMark"));
    EXPECT_EQ(m->leftSetCnt, 49);
}

}  // namespace
