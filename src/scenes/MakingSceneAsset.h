#pragma once
// Scene 23: the making scene, opened from the menu by its build index. The shared training
// layout (no game-score text: the scene shows its own "ScoreText") and the stage "Stage" with
// six objects, each with its own dissolve material ("_Cutoff" 1 gone, 0 whole). The HUD start
// button is the scene's own start button as well.
class MakingSceneAsset {
public:
    static constexpr int kBuildIndex = 23;
    static constexpr const char* kName = "Making";
    static void Build();
};
