// The d2 grid: a set ends when every block alike to the sample is found (scoreboard) or when
// its window ends ("TimeOverText"); a block is judged once, and only in an open set.
#include <gtest/gtest.h>

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/D2NxNMarkController.h"
#include "games/cognitive/quest/D2NxNSceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "QuestFixture.h"

namespace {

using platform::Color;

// The colours a block's image is compared with: white while it is not judged, blue once found
// alike, red once picked wrongly.
const Color kWhite = Color::FromBytes(255, 255, 255);
const Color kBlue = Color::FromBytes(174, 238, 255);
const Color kRed = Color::FromBytes(255, 136, 136);

class D2NxNTest : public QuestFixture {
protected:
    D2NxNSceneManager* Start() { return OpenAndStart<D2NxNSceneManager>(D2NxNSceneAsset::kBuildIndex); }
    // Presses the block's button component directly, with no screen point and no frame run, so
    // whatever a click changes must be visible as soon as this returns.
    static bool Click(D2NxNMarkController* block) { return block->GetComponent<platform::Button>()->Press(); }
    static Color ColorOf(D2NxNMarkController* block) { return block->GetComponent<platform::Image>()->color; }
};

TEST_F(D2NxNTest, FindingTheLastAlikeBlockEndsTheSetAtOnceWithTheScoreboard) {
    auto* m = Start();
    EXPECT_FALSE(Shown("Scoreboard"));
    EXPECT_FALSE(Shown("TimeOverText"));
    EXPECT_TRUE(Shown("Blocks4x4"));
    EXPECT_FALSE(Shown("Blocks6x6"));
    EXPECT_EQ(m->iBlockCnt, 16);
    ASSERT_EQ(m->blocks.size(), 16u);
    for (int set = 0; set < 8; ++set) {
        SCOPED_TRACE(set);
        ASSERT_TRUE(UntilWindow(m));
        // The window lasts 2 s per block, so 16 blocks give 32 s, counted in 320 loops of 0.1 s.
        EXPECT_FLOAT_EQ(m->showTerm, 32.0f);
        EXPECT_EQ(m->showLoopCnt, 320);
        EXPECT_TRUE(m->prevBlock->IsLetterSet());
        std::vector<D2NxNMarkController*> alike, different;
        for (auto& b : m->blocks) {
            // The split uses the manager's own comparison, so this test covers judging and
            // counting; the comparison rule itself is checked with handmade marks in the last
            // test.
            ASSERT_TRUE(b->IsLetterSet());
            (m->IsDifferentFromPrev(b.get()) ? different : alike).push_back(b.get());
        }
        ASSERT_GE(alike.size(), 1u);  // at least the copy
        EXPECT_EQ(m->GetWaitingToBeFoundCnt(), static_cast<int>(alike.size()));

        int wrong = 0;
        if (!different.empty()) {
            ASSERT_TRUE(Click(different[0]));
            EXPECT_EQ(ColorOf(different[0]), kRed);
            EXPECT_TRUE(different[0]->IsWrong());
            ++wrong;
            // The result of this second press is ignored on purpose; what matters is that the
            // wrong count stays at 1.
            Click(different[0]);  // judged once
            EXPECT_EQ(m->GetWrongCnt(), 1);
        }
        for (std::size_t i = 0; i < alike.size(); ++i) {
            // Checked before each click: neither the wrong pick nor the alike blocks found so far
            // may close the set while one is left.
            EXPECT_TRUE(m->bWaitingAnswer);
            ASSERT_TRUE(Click(alike[i]));
            EXPECT_EQ(ColorOf(alike[i]), kBlue);
        }
        // No frame has run since the last click, so the click itself has to close the set, count
        // it and fill in the scoreboard.
        EXPECT_FALSE(m->bWaitingAnswer);
        // The count goes from 50 to 49 after the first set and reaches 42 after the eighth.
        EXPECT_EQ(m->leftSetCnt, 49 - set);
        EXPECT_TRUE(Shown("Scoreboard"));
        EXPECT_FALSE(Shown("TimeOverText"));
        EXPECT_EQ(TextOf("correctCnt"), ": " + std::to_string(alike.size()));
        EXPECT_EQ(TextOf("wrongCnt"), ": " + std::to_string(wrong));

        // Between sets a click judges nothing.
        if (!different.empty() && different.size() > 1) {
            // The second different block is used because the first is already red and could not
            // show that this click was ignored.
            Click(different[1]);
            EXPECT_EQ(ColorOf(different[1]), kWhite);
            EXPECT_EQ(different[1]->checkState, D2NxNMarkController::CHECK_STATE_NONE);
        }
        ASSERT_TRUE(engine().RunUntil([] { return !Shown("Scoreboard"); }, 3));
        // By the time the scoreboard is hidden, letters and colours must be cleared, or the next
        // set would start with judged blocks.
        for (auto& b : m->blocks) {
            EXPECT_FALSE(b->IsLetterSet());
            EXPECT_EQ(ColorOf(b.get()), kWhite);
        }
    }
}

TEST_F(D2NxNTest, AWindowThatEndsWithBlocksLeftShowsTimeOverAndCountsTheSet) {
    auto* m = Start();
    ASSERT_TRUE(UntilWindow(m));
    const double opened = GameNow();
    ASSERT_TRUE(UntilClosed(m));
    EXPECT_NEAR(GameNow() - opened, 32.0, 1e-6);
    EXPECT_TRUE(Shown("TimeOverText"));
    EXPECT_FALSE(Shown("Scoreboard"));
    // A set that runs out of time is used up just like a solved one.
    EXPECT_EQ(m->leftSetCnt, 49);
    ASSERT_TRUE(UntilWindow(m));
    // The next window opens 2.5 s after the first one closed, 34.5 s after it opened.
    EXPECT_NEAR(GameNow() - opened, 32.0 + 1.5 + 1.0, 1e-6);
    EXPECT_FALSE(Shown("TimeOverText"));
}

TEST_F(D2NxNTest, TheBlockTypeOfTheOptionsChoosesTheGridAndItsWindow) {
    const int counts[] = {16, 36, 64, 100};
    const char* grids[] = {"Blocks4x4", "Blocks6x6", "Blocks8x8", "Blocks10x10"};
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        // The second entry picks the grid and must be set before the scene opens. Type 3, for
        // example, gives 100 blocks and a 200 s window.
        BasicObject::d2NxN = {0, type};
        auto* m = Start();
        EXPECT_TRUE(Shown(grids[type]));
        EXPECT_EQ(m->blocks.size(), static_cast<std::size_t>(counts[type]));
        ASSERT_TRUE(UntilWindow(m));
        EXPECT_FLOAT_EQ(m->showTerm, 2.0f * static_cast<float>(counts[type]));
    }
}

TEST_F(D2NxNTest, TheLastSetKeepsItsScoreboardAndNoFurtherSetComes) {
    auto* m = Start();
    ASSERT_TRUE(UntilWindow(m));
    // Lowered while the window is open, so that closing this set brings the count to 0 without
    // playing the other 49.
    m->leftSetCnt = 1;  // the last set is open
    for (auto& b : m->blocks) {
        if (!m->IsDifferentFromPrev(b.get())) {
            ASSERT_TRUE(Click(b.get()));
        }
    }
    EXPECT_EQ(m->leftSetCnt, 0);
    EXPECT_EQ(TextOf("LeftSetText"), "0");
    EXPECT_FALSE(QuestRunning(m));
    // Far longer than the 2.5 s pause between sets, so a further set would have replaced the
    // scoreboard by now.
    RunFor(60);
    EXPECT_TRUE(Shown("Scoreboard"));
    EXPECT_TRUE(m->prevBlock->IsLetterSet());
    EXPECT_FALSE(m->bWaitingAnswer);
    EXPECT_TRUE(BasicObject::bTraining);
}

// Marks made for the rule: letter 1 with the dashes at the given places (a doubled dash at
// place p is dash object 4 + p).
TEST_F(D2NxNTest, TwoDashesLookAlikeInEitherOrderButNotLikeTheDoubledDash) {
    // Opened without starting the training, as the marks are set by hand here.
    auto* m = Open<D2NxNSceneManager>(D2NxNSceneAsset::kBuildIndex);
    RunFrames(1);
    auto dots = [](std::initializer_list<int> shown) {
        std::vector<platform::Ref<platform::GameObject>> out;
        for (int i = 0; i < D2MarkController::kDotCount; ++i) {
            auto* g = platform::GameObject::Create("dot");
            g->SetActive(std::find(shown.begin(), shown.end(), i) != shown.end());
            out.emplace_back(g);
        }
        return out;
    };
    D2MarkController* sample = m->prevBlock.get();
    sample->HideMarks();
    sample->SetMarkInfo(1, dots({1, 3}));
    D2NxNMarkController* block = m->blockContainers[0]->GetComponentInChildren<D2NxNMarkController>(true);
    block->HideMarks();
    block->SetMarkInfo(1, dots({3, 1}));
    EXPECT_FALSE(m->IsDifferentFromPrev(block));
    block->HideMarks();
    // Object 5 is the doubled dash at place 1 (4 + 1). It also stands for two dashes, so an equal
    // number of dashes is not enough to be alike.
    block->SetMarkInfo(1, dots({5}));
    EXPECT_TRUE(m->IsDifferentFromPrev(block));
    block->HideMarks();
    // The dashes match the sample again and only the letter differs, which alone makes the block
    // different.
    block->SetMarkInfo(2, dots({1, 3}));
    EXPECT_TRUE(m->IsDifferentFromPrev(block));
}

}  // namespace
