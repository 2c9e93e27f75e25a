#pragma once
// One answer box of the planet order game: the planet it expects, its question mark until it
// is answered, then the expected planet on a blue (right answer) or red (wrong) background.
// Children: "QuestionMark", "BG_Gray", "BG_Red", "BG_Blue" and "Planet" (its image shows the
// chosen planet's picture, "NewPlanetsThumbnail/p00" .. "p08").
#include <array>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/media/Assets.h"

namespace platform {
class Image;
}

class ChosenPlanetBoxController : public BasicObject {
public:
    static constexpr int kPlanetCount = 9;

    // ---- fields ----
    platform::Ref<platform::GameObject> questionMark;
    platform::Ref<platform::GameObject> grayBg;
    platform::Ref<platform::GameObject> redBg;
    platform::Ref<platform::GameObject> blueBg;
    platform::Ref<platform::Image> planetImage;
    std::array<platform::SpritePtr, kPlanetCount> planetSprites{};
    int iPlanetNum = 0;
    int iCorrectPoint = 0;

    // Set-up: the children and the nine pictures.
    void Awake() override;

    // Hides the question mark, the box, its red and blue backgrounds and its planet image;
    // not answered.
    void ReadyNewRound();
    // The box expects planet `num`: its question mark shows, its image holds that picture.
    void SetPlanetNum(int num);
    // One answer: the planet image shows, on blue when the chosen planet is the expected one
    // (right), else on red. True when right.
    bool CheckCorrect(int chosenNum);

    int GetPlanetNum() const { return iPlanetNum; }
    int GetCorrectPoint() const { return iCorrectPoint; }
    bool PlanetChosen(int num) const { return num == iPlanetNum; }

private:
    // Finds the children and loads the pictures once (also when the box was hidden at load).
    void FindParts();
    bool partsFound_ = false;
};
