/*
 * Judges one strike; a bomb step gives BOMB whichever hole was struck.
 */
#include "games/cognitive/mole/MoleSequenceController.h"

MoleSequenceController::ResultType MoleSequenceController::CheckCorrect(int num) const {
    if (bBomb) return ResultType::BOMB;
    return num == moleNum ? ResultType::CORRECT : ResultType::INCORRECT;
}
