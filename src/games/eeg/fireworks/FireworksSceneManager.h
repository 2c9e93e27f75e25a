#pragma once
// The fireworks scene ("VEK-Firework", scene 14, training number 3). Every tick with a score
// above 0 sends up rockets and brightens the scene light; a tick of 0 dims it:
//   score exactly 1.0      one rocket of the first set (numbers 0 to 3);
//   any other score > 0    as many rockets of the second set (4 to 12) as its integer part,
//                          0.1 s apart (none below 1); the light climbs either way;
//   0 or below             the light fades step by step while it is lit.
// The rockets are pooled copies (pool tags "Firework00" .. "Firework12"). The scene keeps no
// points and uploads a game score of 0.
#include <string>

#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"

namespace platform {
class Light;
}
class ObjectPooler;

class FireworksSceneManager : public EegGameSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Firework";
    // Rocket numbers: 0 to 3 the first set, 4 to 12 the second.
    static constexpr int kFirstSetMin = 0, kFirstSetMax = 3, kSecondSetMin = 4, kSecondSetMax = 12;
    // Light steps: +14 every 0.1 s after 0.4 s while below 140; -10 every 0.1 s while above 0.
    static constexpr float kLightMax = 140, kLightOnStep = 14, kLightOffStep = 10;
    static constexpr double kLightOnDelay = 0.4, kLightStepSeconds = 0.1, kRocketGap = 0.1;

    FireworksSceneManager();

    // ---- fields ----
    platform::Ref<ObjectPooler> objectPooler;
    platform::Ref<platform::Light> fireworkLight;
    float fireworkLightRange = 0;

    // Spawns one rocket from the pool of "Firework" + the number in two digits.
    void ShootFirework(int fireworkNum);
    // The pool tag of a rocket number: "Firework07".
    static std::string PoolTag(int fireworkNum);

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    void InformCurScore() override;
    // Stops the loop at once (no later tick), then the base's end step.
    void StopTrain() override;

    platform::Routine ReadyShootFirework(double score);
    platform::Routine lightOnRoutine();
    platform::Routine lightOffRoutine();

private:
    void ApplyLightRange();
};
