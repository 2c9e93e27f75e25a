#pragma once
// One step of a memory-mole sequence: the hole the player must strike, and whether the step
// is a bomb. Made by plain construction, never placed in a scene.
#include "core/BasicObject.h"

class MoleSequenceController : public BasicObject {
public:
    enum class ResultType { CORRECT = 0, INCORRECT = 1, BOMB = 2 };

    int moleNum = -1;
    bool bBomb = false;

    void SetInfo(int num, bool b) {
        moleNum = num;
        bBomb = b;
    }
    // BOMB for a bomb step, else CORRECT when the struck hole is the expected one.
    ResultType CheckCorrect(int num) const;
};
