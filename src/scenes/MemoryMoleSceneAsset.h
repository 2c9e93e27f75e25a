#pragma once
// Scene 10: memory mole. The whack-a-mole field (WackaMoleSceneAsset::BuildField) with the
// shared training layout and its best-score text, and in the HUD the round label
// "RoundLabel", the result label "ResultLabel" and the "GoLabel" (all hidden until used), and
// the five hammer-life icons "HammerLives/HammerLife_0" to "_4". Manager object
// "MemoryMoleSceneManager".
class MemoryMoleSceneAsset {
public:
    static constexpr int kBuildIndex = 10;
    static constexpr const char* kName = "MemoryMole";

    static void Build();
};
