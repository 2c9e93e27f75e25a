/*
 * Multiplies a scoring level by 5 and gives 0 for others: level 3 earns 15, level 6 nothing.
 */
#include "games/eeg/LevelPointsTable.h"

int LevelPointsTable::Points(int level) { return IsScoringLevel(level) ? 5 * level : 0; }
