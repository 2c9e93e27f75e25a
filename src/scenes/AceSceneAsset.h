#pragma once
// Scene 21: the jet dog-fight, opened from the menu by its build index. The shared training
// layout (no game-score text: the scene shows its own "ScoreText"), the distance text, the
// game's own display ("GameHud") with the aiming reticle ("FocusAim"), the player's jet at
// (0, -5, 0) with its wing trails and two missiles, the enemy jet with its body and explosion,
// the speed lines, two cloud layers, three audio sources with the four effect clips and the
// music. The HUD start button is the scene's own start button as well.
class AceSceneAsset {
public:
    static constexpr int kBuildIndex = 21;
    static constexpr const char* kName = "JetDogFight";
    static void Build();
};
