#pragma once
// Scene 13: the spoon.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel             the shared training layout (start, pause, clock, minutes
//                               dropdown, protocol label, popups); no score text
//     FoldButtons               "FoldButton1" .. "FoldButton3": bound to TwistFold1 .. 3
//   Spoons                      twelve spoon models "Spoon00" .. "Spoon11", each with its
//                               animation; the one in use (index 11) carries the
//                               SpoonActionController and its bending clip (SpoonBendAnimation)
//   SceneManager (SpoonSceneManager)
class SpoonSceneAsset {
public:
    static constexpr int kBuildIndex = 13;
    static constexpr const char* kName = "Spoon";
    static constexpr int kModelCount = 12;
    // The bending clip: seconds from one spot to the next at speed 1.
    static constexpr float kSecondsPerSpot = 1.0f;
    static void Build();
};
