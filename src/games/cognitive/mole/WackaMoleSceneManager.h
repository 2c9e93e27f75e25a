#pragma once
// Whack-a-mole (scene 9, training "VO-MoleClassic"): moles rise at random from ten holes, some
// with a bomb or a gift; a tap on a hole swings the hammer down on it, faster the higher the
// latest score, and a strike on a fully raised mole scores 5, a gift 10, a bomb -10. The
// training base owns the start, the loop, the countdown, the stop and the upload; the game
// reads the base's curBrainScore when it swings.
//
// The strike input (every frame, both mole scenes): while a training runs, a press of the
// primary pointer casts a ray from the main camera through the pointer; an object hit whose
// name is "Gate_<hole>" or "Mole_<hole>" starts the hammer on that hole.
#include <string>
#include <vector>

#include "games/cognitive/mole/MoleController.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class HammerController;

class WackaMoleSceneManager : public TrainSceneManager {
public:
    static constexpr int kHoleCount = 10;
    static constexpr float kHammerHeight = 2.7f;
    // Points of a strike on a raised mole.
    static constexpr int kPlainPoints = 5;
    static constexpr int kGiftPoints = 10;
    static constexpr int kBombPoints = -10;

    WackaMoleSceneManager();

    // ---- added virtual operations, in slot order ----
    // The hammer is at rest and no popup shows.
    virtual bool isHammerable();
    // Swings the hammer over hole num (nothing unless hammerable).
    virtual void StartHammer(int num);
    // The strike's effect, at the bottom of the swing.
    virtual void NotifyHit();
    // Raises the mole of a hole for popTime seconds (here with items).
    virtual void StartPopupRoutine(float popTime, int moleNum);

    // ---- fields ----
    std::vector<platform::Ref<MoleController>> moles;
    platform::Ref<platform::GameObject> hammerContainer;
    platform::Ref<HammerController> hammer;
    int molesCnt = 0;
    int curHitMoleNum = 0;
    platform::Vector3 camPosUp{6.5f, 19.2f, -13.0f};
    platform::Vector3 camPosDown{6.5f, 19.4f, -13.0f};
    platform::AudioClipPtr swing;
    platform::AudioClipPtr hit;

    // The hammer container's local position over a hole (x, 2.7, z); rows of four, three, three.
    static platform::Vector3 HammerPosition(int hole);
    // Points of a strike by what the mole carried.
    static int StrikePoints(MoleController::ItemType item);
    // The hole named by a struck object ("Gate_3", "Mole_7"), or -1.
    static int HoleOfName(const std::string& name);

    // First frame: names the training, BasicInit, then SetMoleTrainInfo.
    void Start() override;
    // The strike input.
    void Update() override;

protected:
    void PostStartTrain() override;
    // Mole count, hidden hammer, hole numbers, camera at rest, the hammer found.
    void SetMoleTrainInfo();
    // Game points, only while the training runs: a strike that lands after the end step adds
    // nothing to a result that is already fixed.
    void AddGameScore(int points);
    bool TrainingRuns() const { return bTraining && trainPhase() == TrainPhase::Running; }
    MoleController* MoleAt(int hole) const;

    platform::Routine StartMoles();
    platform::Routine ShakeCamera();
};
