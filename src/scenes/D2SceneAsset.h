#pragma once
// Scene 32: the d2 mark test "D2-1" (build index from the question tasks' range 30 to 39).
class D2SceneAsset {
public:
    static constexpr int kBuildIndex = 32;
    static constexpr const char* kName = "D2-1";
    static void Build();
};
