#pragma once
// Scene 19: the brain-check result.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel                         the shared layout without start, pause, clock,
//                                           score or minutes
//     AlphaText, SmrText, BetaLowText       band names (labels in five languages)
//     AlphaPointText, SmrPointText, BetaLowPointText   the runs' percent scores
//     AlphaSetText, SmrSetText, BetaLowSetText         the offer of each protocol (hidden)
//     AcceptButton, CancelButton
//   SceneManager (ResultSceneManager): one guide voice per language
class ExamineResultSceneAsset {
public:
    static constexpr int kBuildIndex = 19;
    static constexpr const char* kName = "BrainCheckResult";
    static void Build();
};
