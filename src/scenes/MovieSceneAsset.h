#pragma once
// Scene 17: the video training.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel                         the shared training layout (start, pause, clock,
//                                           minutes dropdown, protocol label, popups)
//     VideoScreen                           the image that shows the video's render target
//     VideoPauseButton                      pause with the video paused (PauseClicked)
//     TimeSliderObjects                     CurrentTimeText, TotalTimeText, CurrentTimeSlider,
//                                           InteractiveSlider (hidden for video 1)
//     SoundControls                         MuteButton, VolumeSlider
//     PlayerControls (hidden)               PlayPauseButton, PreviousButton, NextButton,
//                                           ShuffleButton, LoopButton, ResetButton,
//                                           SkipBackButton, SkipForwardButton, FlipButton
//   VideoPlayer                             the engine's video player with its audio output and
//                                           the clip player (VideoPlayManager): five clips in
//                                           video order
//   SceneManager (MovieSceneManager)
class MovieSceneAsset {
public:
    static constexpr int kBuildIndex = 17;
    static constexpr const char* kName = "VideoTraining";
    // Lengths of the five clips in seconds (placeholders of the real videos).
    static constexpr double kClipLengths[5] = {300, 250, 350, 310, 240};
    static void Build();
};
