/*
 * Tests the upper bounds in rising order, so the first match decides: 2.5 fails two tests and
 * gives 1.0 s.
 */
#include "games/eeg/DisplayDelayTable.h"

float DisplayDelayTable::Seconds(double curBrainScore) {
    if (curBrainScore <= 1) return 0.5f;
    if (curBrainScore <= 2) return 0.75f;
    if (curBrainScore <= 3) return 1.0f;
    if (curBrainScore <= 4) return 1.25f;
    return 1.5f;
}
