#pragma once
// Scene 18: the brain check (one run per visit; the scene opens itself again for the next run).
//
// Layout (names the code looks up):
//   Canvas/HUDPanel                         the shared training layout without start, pause,
//                                           clock, score or minutes (the disconnect and other
//                                           popups under PopupPanel)
//     Title                                 the run's title
//     GrayRawImage                          the whole picture, shown grey
//     ImagesContainer                       the 60 tiles' parent
//       Rim                                 frame on the tile of the current second (hidden)
//     CloseConButton, HomeButton
//   Canvas/Templates (hidden)/PieceRawTemplate
//   SceneManager (ExamineSceneManager): guide voices and beeps
class ExamineSceneAsset {
public:
    static constexpr int kBuildIndex = 18;
    static constexpr const char* kName = "BrainCheck";
    static void Build();
};
