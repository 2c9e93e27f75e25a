#pragma once
// The video training (build index 17): one of five relaxation videos plays while the training
// runs; once a second the trainee's level sets its playback speed (the higher the level, the
// faster; at level 0 it nearly stops, video 1 stops). Videos 2 to 4 carry guide voices that start
// at fixed moments of the video. Video 1 counts down the chosen minutes and loops; videos 2 to 5
// count up and end with the video (in a server set they count down and loop, and end at the
// first end of the video or when the countdown reaches 0).
//
// The video number comes from the training record (TrainInfo::videoNum), set when the training
// number was mapped to this scene; a number outside 1..5 plays video 1.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/media/Assets.h"
#include "session/TrainSceneManager.h"

class VideoPlayManager;

class MovieSceneManager : public TrainSceneManager {
public:
    MovieSceneManager();

    // Scene start, after the training base's set-up.
    void Start() override;

    // ---- fields, in declaration order ----
    platform::Ref<VideoPlayManager> videoPlayManager;
    std::array<double, 15> GuideSoundOffsetCalventa1{0,   19,  45,  53,  92,  112, 122, 132,
                                                     142, 172, 182, 190, 213, 230, 240};
    std::array<double, 32> GuideSoundOffsetGrowth{1.5, 8,   16.5, 25.5, 34,  45,  59,  74,  92,  110, 117,
                                                  127, 137, 144,  156,  164, 174, 181, 189, 198, 207, 216,
                                                  226, 234, 244,  259,  274, 286, 303, 315, 327, 339};
    std::array<double, 30> GuideSoundOffsetHormone{0.1, 5,   11,  19,  26,  34,  51,  62,  78,  94,
                                                   103, 112, 130, 143, 152, 162, 169, 181, 187, 207,
                                                   215, 223, 233, 243, 253, 262, 271, 280, 288, 298};
    // The moments in use (given with the scene for the videos without guidance).
    std::vector<double> GuideSoundOffset;
    std::vector<platform::AudioClipPtr> guide_wav;
    int iCurGuideSoundNum = 0;
    int iCurElementCnt = 0;

    // ---- hooks ----
    void PostPauseBottonClicked() override;
    void PostContinueBottonClicked() override;
    void VideoPlayComplete() override;

    // ---- own operations ----
    // The guide moments and voices of the video.
    void SetElementsInfo();
    // Playback speed by the level, from the fifth second of the training clock on.
    void SetPlaySpeed(double curScore);
    // Scene-bound pause: the pause popup with the video paused behind it.
    void PauseClicked();

    int VideoNum() const { return videoNum_; }
    static std::string TrainNameOf(int videoNum);
    // Speed of a video at a level: 0 -> 0 (video 1) or 0.2; up to 1 -> 0.8; up to 2 -> 0.9;
    // up to 3 -> 1.0; up to 4 -> 1.1; above 4 -> 1.2; below 0 -> 0.8.
    static double SpeedFor(int videoNum, double level);
    // Resource path of guide voice `index` of a video in a language.
    static std::string GuidePath(int videoNum, int language, int index);

protected:
    void InformCurScore() override;
    void PreStartTrain() override;
    void PostStartTrain() override;
    void PostTrainComplete() override;
    platform::Routine CheckVideoTime();

private:
    int videoNum_ = 1;
};
