/*
 * Runs the rounds of a memory game. StartNewRound lays out boxes and buttons and draws the
 * numbers, QuestRoutine shows the planets, and ButtonClicked takes the answers and schedules the
 * next StartNewRound. The drawn sequence is kept in the answer boxes, so both the show and the
 * check go through them. answering_ is true only from the end of a show to the round's last
 * answer, and iCurPlanetCnt carries the length from round to round. SceneInit has to note the
 * button places before the first round shuffles them.
 */
#include "games/eeg/planet/PlanetSceneManager.h"

#include <algorithm>

#include "games/eeg/DisplayDelayTable.h"
#include "games/eeg/planet/ChosenPlanetBoxController.h"
#include "games/eeg/planet/PlanetButtonController.h"
#include "games/eeg/planet/PlanetController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::Log;

namespace {

void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null for an index outside the list, an empty entry or an object without the component, so
// callers need a single test.
template <class T>
T* ComponentAt(const std::vector<platform::Ref<GameObject>>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    GameObject* go = list[static_cast<std::size_t>(i)].get();
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

PlanetSceneManager::PlanetSceneManager() {
    // Invoke, StartCoroutine and StopCoroutine use these strings, so a renamed entry has to change
    // there too.
    RegisterMethod("StartNewRound", &PlanetSceneManager::StartNewRound);
    RegisterRoutine("QuestRoutine", &PlanetSceneManager::QuestRoutine);
}

ChosenPlanetBoxController* PlanetSceneManager::Box(int i) const {
    return ComponentAt<ChosenPlanetBoxController>(chosenBoxes, i);
}
PlanetButtonController* PlanetSceneManager::Button(int i) const {
    return ComponentAt<PlanetButtonController>(planetButtons, i);
}
PlanetController* PlanetSceneManager::Planet(int num) const { return ComponentAt<PlanetController>(planets, num); }

void PlanetSceneManager::SceneInit() {
    planetButtonsPanel = GameObject::Find("PlanetButtonsPanel");
    chosenPlanetsPanel = GameObject::Find("ChosenPlanetsPanel");
    if (!planetButtonsPanel || !chosenPlanetsPanel)
        Log::Warning("Planet: \"PlanetButtonsPanel\" or \"ChosenPlanetsPanel\" is missing");
    SetShown(chosenPlanetsPanel.get(), false);
    for (auto& box : chosenBoxes) SetShown(box.get(), false);
    if (static_cast<int>(planetButtons.size()) != kPlanetCount || static_cast<int>(planets.size()) != kPlanetCount ||
        static_cast<int>(chosenBoxes.size()) < MAX_PLANET_CNT)
        Log::Warning("Planet: the scene needs nine planet buttons, nine planets and nine answer boxes");
    // The places as set in the scene, by button index. A missing button still gets an entry, which
    // keeps index and place aligned.
    planetButtonPos.clear();
    for (int i = 0; i < static_cast<int>(planetButtons.size()); ++i) {
        GameObject* button = planetButtons[static_cast<std::size_t>(i)].get();
        planetButtonPos.push_back(button ? button->transform().localPosition : platform::Vector3(0, 0, 0));
        // The button's index is its planet number and also the index into planets. The shuffle
        // later moves the buttons but leaves their numbers alone.
        if (PlanetButtonController* c = Button(i)) c->SetPlanetNum(i);
    }
}

float PlanetSceneManager::calcDelay() const { return DisplayDelayTable::Seconds(curBrainScore); }

void PlanetSceneManager::PostStartTrain() {
    iCurPlanetCnt = MIN_PLANET_CNT;
    if (GameObject* panel = buttons.get()) {
        if (auto* rect = panel->GetComponent<platform::RectTransform>())
            platform::Tweens::Anchor(*rect, {0, 0}, kButtonsSlide);
    }
    StartNewRound();
}

void PlanetSceneManager::SetButtonsInteractable(bool on) {
    for (auto& b : planetButtons)
        if (GameObject* go = b.get())
            if (auto* button = go->GetComponent<platform::Button>()) button->interactable = on;
}

void PlanetSceneManager::StartNewRound() {
    // Capped because buttonNumArr has only kPlanetCount entries.
    const int buttonCount = std::min(static_cast<int>(planetButtons.size()), kPlanetCount);
    const int boxCount = static_cast<int>(chosenBoxes.size());
    if (buttonCount < 1 || boxCount < MAX_PLANET_CNT) {
        Log::Warning("Planet: no round without nine answer boxes and the planet buttons");
        return;
    }
    // Closed first, so that a click during the set-up or the show fills no box.
    answering_ = false;
    SetShown(chosenPlanetsPanel.get(), false);
    for (int i = 0; i < buttonCount; ++i)
        if (ChosenPlanetBoxController* box = Box(i)) box->ReadyNewRound();

    for (int i = 0; i < iCurPlanetCnt; ++i) {
        GameObject* box = chosenBoxes[static_cast<std::size_t>(i)].get();
        if (!box) continue;
        box->SetActive(true);
        // The second term shifts the row left by half its width: two boxes stand at x -60 and 60,
        // three at -120, 0 and 120.
        box->transform().localPosition = {kBoxSpacing * static_cast<float>(i) -
                                              kBoxSpacing / 2 * static_cast<float>(iCurPlanetCnt - 1),
                                          kBoxRowY, 0};
    }

    // Only the first buttonCount entries are mixed, so they remain a permutation of 0 to
    // buttonCount - 1 and no two buttons share a place. Entry i is the place for button i.
    reshuffle(std::span<int>(buttonNumArr.data(), static_cast<std::size_t>(buttonCount)));
    for (int i = 0; i < buttonCount; ++i) {
        GameObject* button = planetButtons[static_cast<std::size_t>(i)].get();
        const int place = buttonNumArr[static_cast<std::size_t>(i)];
        if (button && place < static_cast<int>(planetButtonPos.size()))
            button->transform().localPosition = planetButtonPos[static_cast<std::size_t>(place)];
    }

    // No planet has the number -1, so the first draw is kept as it is.
    iPrevPlanetNum = -1;
    for (int i = 0; i < MAX_PLANET_CNT; ++i) {
        int num = platform::Random::Range(0, buttonCount);
        // A repeat moves on to the next number, so neighbours in the sequence differ when there
        // are at least two buttons: with nine buttons, 8 after 8 becomes (8 + 1) % 9 = 0.
        if (num == iPrevPlanetNum) num = (num + 1) % buttonCount;
        iPrevPlanetNum = num;
        if (ChosenPlanetBoxController* box = Box(i)) box->SetPlanetNum(num);
    }

    // One show at a time.
    StopCoroutine("QuestRoutine");
    StartCoroutine("QuestRoutine");
}

platform::Routine PlanetSceneManager::QuestRoutine() {
    iCurShowOrder = 0;
    SetButtonsInteractable(false);
    co_await platform::WaitForSeconds(kShowLead);
    while (iCurShowOrder < iCurPlanetCnt) {
        ChosenPlanetBoxController* box = Box(iCurShowOrder);
        PlanetController* planet = box ? Planet(box->GetPlanetNum()) : nullptr;
        // Without a box or planet the waits still run, so the round keeps its rhythm and reaches
        // the answer phase.
        if (planet) planet->ShowUp();
        co_await platform::WaitForSeconds(calcDelay());
        if (planet) planet->Hide();
        ++iCurShowOrder;
        co_await platform::WaitForSeconds(kShowGap);
    }
    SetButtonsInteractable(true);
    SetShown(planetButtonsPanel.get(), true);
    SetShown(chosenPlanetsPanel.get(), true);
    // Reset before the phase opens, so that the first click goes to box 0.
    iCurCheckOrder = 0;
    answering_ = true;
}

void PlanetSceneManager::ButtonClicked(int buttonNum) {
    // Clicks outside the answer phase (a direct call, a late press) fill nothing.
    if (!answering_ || iCurCheckOrder >= iCurPlanetCnt) {
        Log::Info("Planet: no answer is awaited");
        return;
    }
    if (ChosenPlanetBoxController* box = Box(iCurCheckOrder)) box->CheckCorrect(buttonNum);
    // Counted even when the box is missing; otherwise the round would never reach its last answer.
    ++iCurCheckOrder;
    if (iCurCheckOrder < iCurPlanetCnt) return;

    answering_ = false;
    SetButtonsInteractable(false);
    int correct = 0;
    for (int i = 0; i < iCurPlanetCnt; ++i)
        if (ChosenPlanetBoxController* box = Box(i)) correct += box->GetCorrectPoint();
    // Faultless means that the points of the round's boxes add up to its length. After a faultless
    // round of nine the count becomes 10 and wraps to 2.
    if (correct == iCurPlanetCnt) {
        ++iCurPlanetCnt;
        if (iCurPlanetCnt > MAX_PLANET_CNT) iCurPlanetCnt = MIN_PLANET_CNT;
    }
    Invoke("StartNewRound", kNextRoundDelay);
}
