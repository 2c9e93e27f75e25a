#pragma once
// Scene 33: the d2 grid (build index from the question tasks' range 30 to 39).
class D2NxNSceneAsset {
public:
    static constexpr int kBuildIndex = 33;
    static constexpr const char* kName = "D2Grid";
    static void Build();
};
