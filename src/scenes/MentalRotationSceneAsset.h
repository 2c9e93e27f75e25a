#pragma once
// Scene 34: the mental-rotation task (build index from the question tasks' range 30 to 39).
class MentalRotationSceneAsset {
public:
    static constexpr int kBuildIndex = 34;
    static constexpr const char* kName = "MentalRotation";
    static void Build();
};
