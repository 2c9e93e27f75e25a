// The shared tables of the EEG-driven games: level cut, level points, display delay and the
// list shuffle.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/eeg/DisplayDelayTable.h"
#include "games/eeg/EegGameSceneManager.h"
#include "games/eeg/LevelPointsTable.h"
#include "games/eeg/ShuffleList.h"
#include "platform/engine/Random.h"

// Each table is checked against literal cases chosen at its boundaries, and the shuffle against a
// copy shuffled by hand from the same seed. The shuffle tests reseed the generator before each
// run, because the comparison holds only if both sides start from the same state. A further draw
// afterwards shows how many numbers were consumed.
TEST(FrameTables, LevelIsTheTruncatedScoreAndOnlyLevelsOneToFiveEarnPoints) {
    struct Case {
        double score;
        int level;
        int points;
    };
    const std::vector<Case> cases = {
        {0.0, 0, 0},  {0.99, 0, 0},  {1.0, 1, 5},  {2.5, 2, 10}, {3.999, 3, 15},
        {4.5, 4, 20}, {5.0, 5, 25},  {5.7, 5, 25}, {6.2, 6, 0},  {-0.5, 0, 0},
        {-1.5, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const int level = EegGameSceneManager::LevelOf(c.score);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(LevelPointsTable::Points(level), c.points);
    }
}

TEST(FrameTables, DisplayDelayComparesTheScoreItself) {
    // Upper bounds are inclusive: 1.0 still gives 0.5 s while 1.01 already gives 0.75 s, a
    // difference the truncated level would lose.
    const std::vector<std::pair<double, float>> cases = {
        {0.0, 0.5f},  {1.0, 0.5f},  {1.01, 0.75f}, {2.0, 0.75f}, {2.5, 1.0f},
        {3.0, 1.0f},  {3.5, 1.25f}, {4.0, 1.25f},  {4.5, 1.5f},  {5.0, 1.5f},
        {-2.0, 0.5f},
    };
    for (auto [score, seconds] : cases) {
        SCOPED_TRACE(score);
        EXPECT_FLOAT_EQ(DisplayDelayTable::Seconds(score), seconds);
    }
}

TEST(FrameTables, ShuffleListSwapsPairsDrawnAFirstThenB) {
    std::vector<std::string> list = {"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> expected = list;
    platform::Random::InitState(77);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The upper bound is excluded, so 0 to 5 are valid indexes. The two draws must stay in
        // this order, since swapping them would pair different elements; equal draws leave the
        // list unchanged.
        int a = platform::Random::Range(0, 6);
        int b = platform::Random::Range(0, 6);
        std::swap(expected[static_cast<std::size_t>(a)], expected[static_cast<std::size_t>(b)]);
    }
    const int after = platform::Random::Range(0, 1000);

    platform::Random::InitState(77);
    std::vector<std::string>& same = ShuffleList(list);
    // The list is shuffled in place and the same object is returned, not a copy.
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, expected);
    // Exactly two draws per element: the generator stands where the hand-made shuffle left it.
    EXPECT_EQ(platform::Random::Range(0, 1000), after);
}

TEST(FrameTables, ShuffleListOfEmptyAndSingleLists) {
    platform::Random::InitState(5);
    const int first = platform::Random::Range(0, 1000);

    platform::Random::InitState(5);
    std::vector<int> empty;
    ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(platform::Random::Range(0, 1000), first);  // nothing drawn

    std::vector<int> one = {42};
    ShuffleList(one);
    // With one element both indexes can only be 0, so it swaps with itself.
    EXPECT_EQ(one, std::vector<int>{42});
}
