#pragma once
// One ring of the dart board: the points a dart that lands on it scores (set in the scene).
#include "core/BasicObject.h"

class DartScoreControl : public BasicObject {
public:
    int score = 0;
};
