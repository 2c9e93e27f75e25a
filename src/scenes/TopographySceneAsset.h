#pragma once
// Build index 25: the topography scene, opened from a menu button by its build index.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel          the shared training layout (start, pause, clock, minutes dropdown,
//                            protocol label, popups); no game-score text: the scene's own
//                            "ScoreText" shows its points. The HUD start button is the scene's
//                            own start button as well.
//   SceneManager (TopographyMgr)
//     Stages                 the manager's first child: nine stages "Stage0" .. "Stage8", each
//                            with its hiding animation (trigger "Hide") and five groups
//                            "Group0" .. "Group4" of pieces "Piece0" ... (3 + group number
//                            pieces, each with its own scale)
class TopographySceneAsset {
public:
    static constexpr int kBuildIndex = 25;
    static constexpr const char* kName = "Topography";
    // Pieces in group g: kFirstGroupPieces + g.
    static constexpr int kFirstGroupPieces = 3;
    static void Build();
};
