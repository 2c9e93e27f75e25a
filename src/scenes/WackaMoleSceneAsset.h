#pragma once
// Scene 9: whack-a-mole. The shared training layout with the best-score text, and the field:
// ten holes laid out under the hammer positions (rows of four, three and three), each with a
// "Gate_<n>" rim and a "Mole_<n>" mole (box colliders, so a ray from the camera finds them),
// the mole's "Bomb" and "GiftBox", its audio source, material and four looks; the effect space
// with the bomb, gift and check effect templates; the hammer container "HammerContainer" with
// its child "Hammer" whose swing ("Hammering") calls LowestPoint after 0.25 s and HighestPoint
// after 0.5 s at speed 1; and the main camera looking down on the holes. Manager object
// "WackaMoleSceneManager".
#include <vector>

#include "platform/engine/GameObject.h"
#include "scenes/TrainSceneAsset.h"

class WackaMoleSceneManager;
class MoleController;

class WackaMoleSceneAsset {
public:
    static constexpr int kBuildIndex = 9;
    static constexpr const char* kName = "WackaMole";
    static constexpr double kLowestPointAt = 0.25;
    static constexpr double kHighestPointAt = 0.5;
    // The moles' rest height (local; raised they stand at -0.23).
    static constexpr float kMoleRestY = -1.2f;

    static void Build();

    // The mole field both mole scenes share; the manager is wired to it by Wire.
    struct Field {
        std::vector<platform::Ref<MoleController>> moles;
        platform::GameObject* hammerContainer = nullptr;
        platform::GameObject* hammer = nullptr;
    };
    static Field BuildField();
    static void Wire(const Field& field, WackaMoleSceneManager* manager);
};
