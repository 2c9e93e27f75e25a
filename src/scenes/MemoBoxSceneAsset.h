#pragma once
// Scene 35: the chest memory quiz (build index from the question tasks' range 30 to 39).
class MemoBoxSceneAsset {
public:
    static constexpr int kBuildIndex = 35;
    static constexpr const char* kName = "ChestMemory";
    static void Build();
};
