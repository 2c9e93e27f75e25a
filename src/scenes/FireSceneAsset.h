#pragma once
// Scene 22: the fire scene, opened from the menu by its build index. The shared training layout
// (no game-score text: the scene shows its own "ScoreText") with the served-food count
// "FoodCountText", the fire's light, the fire "FireFX" (its sound, and the flame systems as
// children 0 and 1), six foods with their raw, cooked and cooking-effect children, and the
// effects shown while a batch is served. The HUD start button is the scene's own start button
// as well.
class FireSceneAsset {
public:
    static constexpr int kBuildIndex = 22;
    static constexpr const char* kName = "Fire";
    static void Build();
};
