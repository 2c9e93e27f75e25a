#pragma once
// The spoon scene ("VEK-Spoon", scene 13, training number 2): a spoon bends toward one of five
// spots chosen by each tick's score and stops there:
//   0 or below -> spot 0 (straight); up to 2 -> 1; up to 3 -> 2; up to 4 -> 3; above 4 -> 4.
// The number keys 1 to 5 send it to the spots 0 to 4 at any time. The fold buttons start the
// training with a twist of the spoon; the HUD start button (and the server set) start it
// plainly. No points: the training uploads a game score of 0.
#include <string>
#include <vector>

#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"

namespace platform {
class Animator;
}
class SpoonActionController;

class SpoonSceneManager : public EegGameSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Spoon";
    // The spoon model in use.
    static constexpr int kSpoonIndex = 11;

    SpoonSceneManager();

    // ---- fields (scene-set: spoonAnims, FoldButtons) ----
    std::vector<platform::Ref<platform::Animator>> spoonAnims;
    platform::Ref<platform::Animator> spoonAnim;
    platform::Ref<SpoonActionController> spoonActionController;
    std::vector<platform::Ref<platform::GameObject>> FoldButtons;

    // The fold buttons: the training starts (prepared once, one loop) with the spoon's twist
    // "TwistFold1" .. "TwistFold3"; the fold buttons hide. While a training runs only the twist
    // plays; after its end they do nothing.
    void TwistFold1() { TwistFold(1); }
    void TwistFold2() { TwistFold(2); }
    void TwistFold3() { TwistFold(3); }

    // The spot a score sends the spoon to.
    static int SpotOf(double score);

    // Every frame: the number keys 1 to 5.
    void Update() override;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    void InformCurScore() override;
    // Stops the loop at once, holds the spoon where it is, then the base's end step.
    void StopTrain() override;

private:
    void TwistFold(int n);
};
