/*
 * Drives one answer box through a round: ReadyNewRound clears and hides it, SetPlanetNum gives it
 * the expected planet, and CheckCorrect reveals that planet and marks the answer. These three
 * first call FindParts, so they work even if Awake has not run yet. The caller has to show the box
 * itself again after ReadyNewRound, as no method here does.
 */
#include "games/eeg/planet/ChosenPlanetBoxController.h"

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"
#include "platform/ui/Image.h"

using platform::GameObject;

namespace {

void SetShown(const platform::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void ChosenPlanetBoxController::Awake() { FindParts(); }

void ChosenPlanetBoxController::FindParts() {
    if (partsFound_) return;
    // Set before the search, so a box with missing parts warns once and is not searched again;
    // later code checks each part for null.
    partsFound_ = true;
    GameObject* self = gameObject();
    questionMark = getChildObject(self, "QuestionMark");
    grayBg = getChildObject(self, "BG_Gray");
    redBg = getChildObject(self, "BG_Red");
    blueBg = getChildObject(self, "BG_Blue");
    GameObject* planet = getChildObject(self, "Planet");
    planetImage = planet ? planet->GetComponent<platform::Image>() : nullptr;
    // BG_Gray is left out of this check, and no method here switches it.
    if (!questionMark || !redBg || !blueBg || !planetImage)
        platform::Log::Warning("ChosenPlanetBoxController on '" + name() + "': a part of the box is missing");
    for (int i = 0; i < kPlanetCount; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "NewPlanetsThumbnail/p%02d", i);
        planetSprites[static_cast<std::size_t>(i)] = platform::Resources::LoadSprite(path);
    }
}

void ChosenPlanetBoxController::ReadyNewRound() {
    FindParts();
    SetShown(questionMark, false);
    gameObject()->SetActive(false);
    SetShown(redBg, false);
    SetShown(blueBg, false);
    if (platform::Image* image = planetImage.get()) image->gameObject()->SetActive(false);
    iCorrectPoint = 0;
}

void ChosenPlanetBoxController::SetPlanetNum(int num) {
    FindParts();
    SetShown(questionMark, true);
    iPlanetNum = num;
    // A number outside 0 to 8 clears the picture, yet iPlanetNum keeps it for the comparison.
    if (platform::Image* image = planetImage.get())
        image->sprite = (num >= 0 && num < kPlanetCount) ? planetSprites[static_cast<std::size_t>(num)] : nullptr;
}

bool ChosenPlanetBoxController::CheckCorrect(int chosenNum) {
    FindParts();
    SetShown(questionMark, false);
    // The image holds the expected planet, not the chosen one: with 4 expected and 7 chosen,
    // planet 4 appears on red.
    if (platform::Image* image = planetImage.get()) image->gameObject()->SetActive(true);
    const bool right = chosenNum == iPlanetNum;
    if (right) {
        SetShown(blueBg, true);
        // Assigned rather than added, so a repeated right answer still counts 1; ReadyNewRound
        // sets it back to 0.
        iCorrectPoint = 1;
    } else {
        SetShown(redBg, true);
    }
    return right;
}
