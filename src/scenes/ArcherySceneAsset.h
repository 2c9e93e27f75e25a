#pragma once
// Scene 15: the archery game. The shared training layout, the shoot button, the arrow count and
// the points label of the last arrow in the HUD, the bonus popup, and the field: the archer
// ("Archer") with its bow, string and animation (trigger "ToShoot" raising the launch, dolly
// and string-reset events), the arrow template, 37 flight paths to the target ordered by ring
// (0 the centre; 1-9, 10-18, 19-29 the rings; 30-36 misses), the camera on its own path, and
// the two hit effects. Manager object "ArcherySceneManager".
#include "platform/math/Math.h"

class ArcherySceneAsset {
public:
    static constexpr int kBuildIndex = 15;
    static constexpr const char* kName = "Archery";
    // Animation timing of one shot, from the trigger (game seconds).
    static constexpr double kArrowLaunchedAt = 0.6;
    static constexpr double kDollyAt = 0.7;
    static constexpr double kShootCompleteAt = 1.0;
    // Where the arrow leaves the bow and where the centre of the target is.
    static platform::Vector3 BowPoint() { return {0.3f, 1.5f, 0.6f}; }
    static platform::Vector3 TargetCentre() { return {0.0f, 1.5f, 50.0f}; }

    static void Build();
};
