#pragma once
// Scene 11: the breathing pacer.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel             the shared training layout (start, pause, clock, minutes
//                               dropdown, protocol label, popups); no score text. The start
//                               button is bound to StartBreathTrain (the scene base leaves it
//                               alone in this scene).
//     BreathSecDropdown         the breath-length choice (empty: the code adds 3 .. 10)
//     MenuButton                bound to MenuButtonClicked
//     Ball                      the ball (anchored at the bottom, y -175) with its image
//                               "BallMid" (red)
//   SceneManager (BreathSceneManager), with the three guide clips
class BreathSceneAsset {
public:
    static constexpr int kBuildIndex = 11;
    static constexpr const char* kName = "Breath";
    static void Build();
};
