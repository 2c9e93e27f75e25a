#pragma once
// The planet order game ("VEK-Planet", scene 16, training number 12): a memory game steered by
// the score. Each round shows a sequence of planets one by one, each on show for the display
// time of the score at the moment it comes up (DisplayDelayTable); the player then repeats the
// sequence on nine planet buttons whose places are shuffled every round. A faultless round
// makes the next one a planet longer, 2 up to 9 and then back to 2; a round with an error
// repeats its length. The game adds no points (game score 0) and has no end of its own: the
// training ends by its clock or the stop button.
//
// Round: show phase (buttons off; 1 s, then each planet for its display time and a 1 s gap)
// -> answer phase (buttons on, one box filled per click) -> 1.5 s with the filled boxes on view
// -> the next round.
#include <array>
#include <string>
#include <vector>

#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class ChosenPlanetBoxController;
class PlanetButtonController;
class PlanetController;

class PlanetSceneManager : public EegGameSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Planet";
    static constexpr int kPlanetCount = 9;
    // Waits of a round, in game seconds.
    static constexpr double kShowLead = 1.0, kShowGap = 1.0, kNextRoundDelay = 1.5, kButtonsSlide = 0.5;
    // The answer boxes' row: 120 units apart, centred, at y 70.
    static constexpr float kBoxSpacing = 120, kBoxRowY = 70;

    PlanetSceneManager();

    // ---- fields (scene-set: chosenBoxes, planetButtons, planets, buttons) ----
    std::vector<platform::Ref<platform::GameObject>> chosenBoxes;
    std::vector<platform::Ref<platform::GameObject>> planetButtons;
    std::vector<platform::Ref<platform::GameObject>> planets;
    platform::Ref<platform::GameObject> buttons;
    platform::Ref<platform::GameObject> planetButtonsPanel;
    platform::Ref<platform::GameObject> chosenPlanetsPanel;
    std::vector<platform::Vector3> planetButtonPos;
    std::array<int, kPlanetCount> buttonNumArr{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int MIN_PLANET_CNT = 2;
    const int MAX_PLANET_CNT = 9;
    int iCurPlanetCnt = 0;
    int iPrevPlanetNum = -1;
    int iCurShowOrder = 0;
    int iCurCheckOrder = 0;

    // One answer: fills the next box of the round; after the last one, the next round's
    // length and the next round 1.5 s later. Outside an answer phase it does nothing.
    void ButtonClicked(int buttonNum);
    // Starts a round: boxes readied, button places shuffled, the sequence drawn, the show.
    void StartNewRound();
    // The display time of a planet shown now.
    float calcDelay() const;

    // The answer phase is open: a click fills a box.
    bool Answering() const { return answering_; }
    ChosenPlanetBoxController* Box(int i) const;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    // The game reads the score only when it shows a planet.
    void InformCurScore() override {}
    // The buttons' panel slides in and the first round of two starts.
    void PostStartTrain() override;

    platform::Routine QuestRoutine();

private:
    PlanetButtonController* Button(int i) const;
    PlanetController* Planet(int num) const;
    void SetButtonsInteractable(bool on);

    bool answering_ = false;
};
