#pragma once
// The points a level-reward scene (jet dog-fight, fire, ghost, making, topography) adds to its
// own displayed score for one tick: 5 x level for the levels 1 to 5, none for 0 or below and
// none above 5. These points never reach the training's game score.
class LevelPointsTable {
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 5;

    // Points of one tick at `level` (the integer part of the tick's score).
    static int Points(int level);
    // True for the levels 1 to 5, the ones that score and play a visual step.
    static bool IsScoringLevel(int level) { return level >= kMinLevel && level <= kMaxLevel; }
};
