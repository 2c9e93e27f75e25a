#pragma once
// Scene 30: the Stroop task (build index from the question tasks' range 30 to 39).
class StroopSceneAsset {
public:
    static constexpr int kBuildIndex = 30;
    static constexpr const char* kName = "Stroop";
    static void Build();
};
