#pragma once
// The Stroop question box ("QuestBox"): a colour word written in an ink of another colour.
// Colour numbers: 0 red, 1 yellow, 2 blue, 3 green.
#include <array>
#include <string>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Text;
}

class StroopBoxController : public BasicObject {
public:
    static constexpr int kColorCount = 4;

    // Clears itself when it first runs.
    void Start() override;

    // Empties the text, no ink (-1), hides the O and X marks of the training scene.
    void Refresh();
    // A new question: an ink other than `exceptColorNum` (-1: any) and a word other than the
    // ink, in the language in force; returns the ink.
    int SetQuest(int exceptColorNum);
    // A colour number 0 to 3 other than `exceptNum`, drawn again until it differs.
    int GetRandomNum(int exceptNum);
    // The word of colour `i`: Korean, English, or Chinese for every other language.
    std::string GetColorStr(int i) const;

    // The text that shows the word (set in the scene).
    platform::Ref<platform::Text> letterText;
    // Ink of the open question, -1 when none.
    int colorNum = -1;
    // The four inks by colour number (set in the scene).
    std::array<platform::Color, kColorCount> colors{};
};
