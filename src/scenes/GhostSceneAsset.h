#pragma once
// Build index 24: the ghost scene, opened from a menu button by its build index.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel          the shared training layout (start, pause, clock, minutes dropdown,
//                            protocol label, popups); no game-score text: the scene's own
//                            "ScoreText" shows its points. The HUD start button is the scene's
//                            own start button as well.
//   PointLight               the scene light (intensity 1 once the game starts)
//   Ghosts                   the six ghosts "Ghost0" .. "Ghost5" (hidden until the start), each
//                            with its GhostMove: "Body" and "Eyes" (children 0 and 1), and
//                            "CatchEffects" (child 2) with "Effect0" .. "Effect4"
//   SceneManager (GhostMgr)
class GhostSceneAsset {
public:
    static constexpr int kBuildIndex = 24;
    static constexpr const char* kName = "Ghost";
    static constexpr int kGhostCount = 6;
    static void Build();
};
