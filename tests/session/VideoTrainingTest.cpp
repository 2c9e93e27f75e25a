/*
 * Drives the movie scene through whole trainings: a test opens it for a video number, starts it,
 * sets the band's score and lets time run, then reads the players, the labels and what the server
 * was sent. The scene manager turns the score into a speed and plays the guide voices, while the
 * play manager holds the video player and its controls. OpenVideo refreshes the pointers to both,
 * so it comes before any use of them and again for a second run in one test. Much of the checking
 * is about which end comes first, the video's or the countdown's, and that a run uploads once.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/media/VideoAudioOutput.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "scenes/MovieSceneAsset.h"
#include "session/MovieSceneManager.h"
#include "session/VideoPlayManager.h"
#include "session/ExtraFixture.h"

using namespace platform;

namespace {

constexpr int kMovie = 17;

class VideoTrainingTest : public ExtraFixture {
protected:
    void SetUp() override {
        ExtraFixture::SetUp();
        // OpenVideo asks for the scene by this number, so it has to be registered before a test
        // body runs.
        engine().RegisterScene(kMovie, "VideoTraining", &MovieSceneAsset::Build);
        player = PlayerInfo::Instance();
    }

    // The number is stored before the scene opens, because the manager settles its training name
    // while opening. The three pointers are set again as a chain: if the scene does not open, all
    // of them become null instead of pointing into the scene before it.
    MovieSceneManager* OpenVideo(int videoNum) {
        info->videoNum = videoNum;
        m = Open<MovieSceneManager>(kMovie);
        vpm = m ? m->videoPlayManager.get() : nullptr;
        video = vpm ? vpm->m_VideoPlayer.get() : nullptr;
        return m;
    }
    // ASSERT_TRUE leaves this helper and not the test, so after a failed press the test body still
    // goes on.
    void Start() { ASSERT_TRUE(Press("StartButton")); }
    // A server set of one entry: video `videoNum` for minutes index `minutes`.
    void ServerSet(int minutes) {
        // The set is kept in statics and in the player, not in the scene, so it is filled in
        // before OpenVideo.
        BasicObject::bServerSetTraining = true;
        BasicObject::curServerSetTrainingOrder = 0;
        BasicObject::iServerSetTrainCount = 1;
        // An index and not a number of minutes: 0 gives the five-minute countdown.
        BasicObject::trainingTime[0] = minutes;
        player->ServerGameSet = true;
    }
    // In the order of playing and with every sound of the scene's source, so callers filter by
    // name.
    std::vector<std::string> Played() { return m->GetComponent<AudioSource>()->played; }

    // Borrowed pointers: the fixture frees none of them, and the lower three are good only until
    // the next scene opens.
    PlayerInfo* player = nullptr;
    MovieSceneManager* m = nullptr;
    VideoPlayManager* vpm = nullptr;
    VideoPlayer* video = nullptr;
};

TEST_F(VideoTrainingTest, SpeedFollowsTheLevelFromTheFifthSecond) {
    struct Case {
        int videoNum;
        double level;
        double speed;
    };
    // Level 0 is a case of its own: video 1 stands still, the others creep at 0.2. Above it the
    // upper edge belongs to the slower step, so 4 gives 1.1 and 4.01 gives 1.2. A negative level
    // is not taken as 0 but gets 0.8.
    const Case table[] = {
        {1, 0, 0},     {2, 0, 0.2},   {3, 0, 0.2},   {2, 0.5, 0.8}, {2, 1, 0.8},   {2, 1.5, 0.9}, {4, 2, 0.9},
        {3, 3, 1.0},   {3, 3.5, 1.1}, {3, 4, 1.1},   {3, 5, 1.2},   {1, -1, 0.8},  {1, 4.01, 1.2},
    };
    for (const Case& c : table)
        EXPECT_DOUBLE_EQ(MovieSceneManager::SpeedFor(c.videoNum, c.level), c.speed) << c.videoNum << " " << c.level;

    // Video 3 counting up: the first four seconds keep speed 1.
    OpenVideo(3);
    Start();
    // Level 4 means 1.1, so reading 1.0 after 4.5 s shows the opening hold at work, and 1.1 one
    // second later shows it has ended.
    band->curScore = 4;
    RunFor(4.5);
    EXPECT_DOUBLE_EQ(vpm->GetSpeed(), 1.0);
    RunFor(1);
    EXPECT_DOUBLE_EQ(vpm->GetSpeed(), 1.1);
    band->curScore = 5;
    RunFor(1);
    EXPECT_DOUBLE_EQ(vpm->GetSpeed(), 1.2);
}

TEST_F(VideoTrainingTest, VideoOneStandsStillAtLevelZeroLoopsAndEndsWithTheCountdown) {
    // Saved before the scene opens, so that the dropdown starts at index 0, the five minutes used
    // below.
    SaveMinutes(kMovie, 0);
    OpenVideo(1);
    EXPECT_EQ(m->trainName, "Meditation1");
    EXPECT_FALSE(Shown("TimeSliderObjects"));
    ASSERT_NE(m->trainMinDropdown.get(), nullptr);
    EXPECT_EQ(m->trainMinDropdown->options.size(), 4u);  // filled once
    Start();
    EXPECT_TRUE(video->isLooping);
    EXPECT_EQ(video->clip->name, "video_1");
    band->curScore = 0;
    RunFor(10.5);
    EXPECT_DOUBLE_EQ(vpm->GetSpeed(), 0.0);
    // The opening seconds ran at speed 1, so the position is no longer 0; what counts is that it
    // does not move from here.
    const double still = vpm->GetCurTime();
    RunFor(20);
    EXPECT_DOUBLE_EQ(vpm->GetCurTime(), still);
    band->curScore = 3;
    RunFor(2);
    EXPECT_GT(vpm->GetCurTime(), still);

    // The countdown of five minutes ends the run; the video loops meanwhile and never ends it.
    RunFor(300);
    // By now 10.5 + 20 + 2 + 300 = 332.5 s have gone by, past the 300 s of the countdown.
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(server->sent.size(), 1u);
    // A looping clip would play on for ever, so the end of the training has to stop it.
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(info->trainName, "Meditation1");
}

TEST_F(VideoTrainingTest, VideoTwoCountsUpPlaysItsGuidesAndEndsWithTheVideo) {
    OpenVideo(2);
    EXPECT_EQ(m->iCurElementCnt, 15);
    EXPECT_TRUE(Shown("TimeSliderObjects"));
    EXPECT_FALSE(Shown("TrainMinDropdown"));
    Start();
    EXPECT_TRUE(m->bCountUp);
    EXPECT_FALSE(video->isLooping);
    EXPECT_EQ(video->clip->name, "video_2");
    EXPECT_TRUE(vpm->IsAudioSoundMuted());
    band->curScore = 3;  // speed 1.0: the 250-s video ends after 250 s
    // Level 3 gives the same speed as the opening hold, so clip time and run time stay equal to
    // the end.
    RunFor(249.5);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
    // 249.5 s is cut to 249 whole seconds, 4 minutes and 9; the total is the clip's 250 s.
    EXPECT_EQ(TextOf("TimeText"), "04 : 09");
    EXPECT_EQ(TextOf("TotalTimeText"), "04 : 10");
    RunFor(1.5);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(info->trainName, "Meditation2");
    EXPECT_EQ(server->sent[0].second, "n");

    std::vector<std::string> voices;
    // The scene's other sounds are in the same list; rfind at position 0 keeps just the names that
    // begin with the prefix.
    for (auto& name : Played())
        if (name.rfind("sun_", 0) == 0) voices.push_back(name);
    ASSERT_EQ(voices.size(), 15u);
    // Guides are numbered from 0 with two digits, sun_00 to sun_14, and must have played in that
    // order with none left out or repeated.
    for (std::size_t i = 0; i < voices.size(); ++i) {
        char expect[32];
        std::snprintf(expect, sizeof expect, "sun_%02zu", i);
        EXPECT_EQ(voices[i], expect);
    }
    // The second argument picks the language folder: 1 is eng, 2 is chn, and -1, which is neither,
    // gives kor.
    EXPECT_EQ(MovieSceneManager::GuidePath(2, 1, 3), "Sounds/sun_sound/eng/sun_03");
    EXPECT_EQ(MovieSceneManager::GuidePath(3, 2, 12), "Sounds/growth/chn/gr_12");
    EXPECT_EQ(MovieSceneManager::GuidePath(4, -1, 0), "Sounds/hb/kor/hb_00");
}

TEST_F(VideoTrainingTest, GuideMomentsPassedInOneStepPlayInSuccessiveSteps) {
    OpenVideo(3);
    // Changed between opening and starting, so the run meets two moments 0.01 s apart, closer than
    // the steps at which guides are checked.
    m->GuideSoundOffset[0] = 1.0;
    m->GuideSoundOffset[1] = 1.01;
    Start();
    band->curScore = 3;
    // Both moments have passed at 1.05 s, yet no check has come since. Each further 0.1 s brings
    // one check, which plays one guide, so the counter goes 0, 1, 2.
    RunFor(1.05);
    EXPECT_EQ(m->iCurGuideSoundNum, 0);
    RunFor(0.1);
    EXPECT_EQ(m->iCurGuideSoundNum, 1);
    RunFor(0.1);
    EXPECT_EQ(m->iCurGuideSoundNum, 2);
    EXPECT_EQ(Count(Played(), "gr_00"), 1);
    EXPECT_EQ(Count(Played(), "gr_01"), 1);
}

TEST_F(VideoTrainingTest, InAServerSetTheRunEndsAtTheFirstVideoEndOrTheCountdown) {
    // Level 3: the 250-s video ends before the five minutes.
    ServerSet(0);
    OpenVideo(2);
    RunFor(2.1);  // the server set starts by itself
    ASSERT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
    EXPECT_FALSE(m->bCountUp);
    // The clip loops here, unlike in a run that counts up, and still its first end must finish the
    // training.
    EXPECT_TRUE(video->isLooping);
    // Set while the opening hold still keeps speed 1, so the clip runs at 1 throughout and needs
    // 250 s.
    band->curScore = 3;
    RunFor(251);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_GT(m->iTrainSec, 40);

    // Level 0 (speed 0.2): the countdown ends first.
    OpenVideo(4);
    RunFor(2.1);
    band->curScore = 0;
    // At speed 0.2 the clip gets no further than about 4 + 296 × 0.2 = 63 s in five minutes, so
    // its end cannot come first.
    RunFor(299);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
    RunFor(1.5);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    // Opening a scene does not clear the server's list: this is one upload from each of the two
    // runs.
    EXPECT_EQ(server->sent.size(), 2u);
    // A merely paused clip would still stand near 63 s; a position near 0 shows it was stopped.
    EXPECT_LT(vpm->GetCurTime(), 1.0);  // stopped
    EXPECT_EQ(info->trainName, "HormoneBalance");
}

TEST_F(VideoTrainingTest, VideoFiveKeepsSpeedOneAndPlaysItsOwnSound) {
    OpenVideo(5);
    EXPECT_EQ(m->iCurElementCnt, 0);
    Start();
    // Level 5 gives video 3 a speed of 1.2, so the 1.0 below shows that the score has no hold on
    // this video.
    band->curScore = 5;
    RunFor(10.5);
    EXPECT_DOUBLE_EQ(vpm->GetSpeed(), 1.0);
    // Video 2 is muted beneath its guide voices; this one has no guides, so its own sound must be
    // heard.
    EXPECT_FALSE(vpm->IsAudioSoundMuted());
    EXPECT_TRUE(video->GetComponent<VideoAudioOutput>()->IsAudible(0));
    EXPECT_EQ(video->clip->name, "video_5");
    EXPECT_EQ(info->trainName, "VE-Prayer");
    EXPECT_FALSE(m->IsCoroutineRunning("CheckVideoTime"));
}

TEST_F(VideoTrainingTest, PauseAndContinueLeaveTheVideoPlaying) {
    OpenVideo(2);
    // Before the start the hooks do nothing.
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_FALSE(video->isPlaying());
    // Before the start the pause button opens PausePopup, during a run PausePopupTraining, so the
    // container's name has to fit the phase.
    ASSERT_TRUE(PressIn("PausePopup", "ContinueButton"));
    EXPECT_FALSE(video->isPlaying());

    Start();
    band->curScore = 3;
    RunFor(3);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(video->isPaused());
    // A pause slows the scale to 0.001 and not to 0, so scaled time still creeps forward.
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    EXPECT_TRUE(video->isPlaying());

    // The scene's own pause control: the popup, the video paused behind it, playing on after.
    ASSERT_TRUE(Press("VideoPauseButton"));
    EXPECT_TRUE(Shown("PausePopupTraining"));
    EXPECT_TRUE(video->isPaused());
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    EXPECT_TRUE(video->isPlaying());
}

TEST_F(VideoTrainingTest, TheTrainingsOwnVideoPlaysFromItsStartEvenWhenTheScrubBarStartedAnother) {
    OpenVideo(3);
    // Dragging the scrub bar before the start plays the clip the player was left on.
    vpm->m_InteractiveSlider->SetValue(1);
    ASSERT_TRUE(video->isPlaying());
    // Video 3 was opened, but its clip is set only at the start; until then the player holds clip
    // 0.
    ASSERT_EQ(video->clip->name, "video_1");
    RunFor(2);
    Start();
    EXPECT_EQ(video->clip->name, "video_3");
    // Clip indexes begin at 0, so video 3 is clip 2.
    EXPECT_EQ(vpm->m_VideoClipIndex, 2);
    // The other clip had already run for two seconds; a time of 0 shows the new one did not take
    // over that position.
    EXPECT_NEAR(video->time(), 0.0, 1e-9);
    EXPECT_TRUE(video->isPlaying());
}

TEST_F(VideoTrainingTest, AStopThenTheVideoEndUploadsOnce) {
    OpenVideo(3);
    Start();
    band->curScore = 3;
    RunFor(10);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    // The video ends within the closing half second: nothing more happens.
    video->SetTime(video->length() - 0.1);
    // The end lies 0.1 s ahead, so the stop and the video's end both fall within this second, and
    // one upload must come of the two.
    RunFor(1);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_FALSE(video->isPlaying());
}

TEST_F(VideoTrainingTest, AVideoNumberOutsideOneToFivePlaysVideoOne) {
    // Has to exist before OpenVideo, since the message is written while the scene opens.
    LogCapture log;
    OpenVideo(-1);
    EXPECT_EQ(m->VideoNum(), 1);
    EXPECT_EQ(m->trainName, "Meditation1");
    EXPECT_TRUE(log.Contains("no video chosen"));
}

TEST_F(VideoTrainingTest, PlayerControlsSeekStepAndShuffle) {
    OpenVideo(2);
    Slider* slider = vpm->m_CurrentTimeSlider.get();
    // Skips stop at the slider's ends; 0 is refused.
    vpm->OnClick_PlayPause();
    RunFor(4);
    EXPECT_NEAR(slider->value(), 4.0, 0.05);
    EXPECT_FLOAT_EQ(slider->maxValue, 300.0f);  // clip 0 is set until a training plays its own
    EXPECT_EQ(TextOf("CurrentTimeText"), "00 : 04");
    // From 4 s back by 10 would be -6, which is held at 0; forward by 1000 is held at the clip's
    // 300 s.
    vpm->OnClick_SkipAFewSeconds(-10);
    EXPECT_DOUBLE_EQ(vpm->GetCurTime(), 0.0);
    vpm->OnClick_SkipAFewSeconds(1000);
    EXPECT_DOUBLE_EQ(vpm->GetCurTime(), 300.0);
    LogCapture log;
    vpm->OnClick_SkipAFewSeconds(0);
    EXPECT_TRUE(log.Contains("no seconds to skip"));

    // Next after the last clip is the first; previous before the first is the last.
    vpm->m_VideoClipIndex = 4;
    // Index 4 is the fifth and last clip, so the step wraps to 0 and the step back wraps to 4
    // again.
    vpm->OnClick_Next();
    EXPECT_EQ(vpm->m_VideoClipIndex, 0);
    EXPECT_EQ(video->clip->name, "video_1");
    EXPECT_TRUE(video->isPlaying());
    vpm->OnClick_Previous();
    EXPECT_EQ(vpm->m_VideoClipIndex, 4);
    // A shuffled step never stays on the same clip.
    vpm->OnClick_Shuffle();
    EXPECT_TRUE(vpm->m_Shuffle);
    // A fixed seed makes the draws repeatable. A plain pick among five clips would hit the current
    // one about once in five, so twenty steps would show it.
    Random::InitState(3);
    for (int k = 0; k < 20; ++k) {
        const int before = vpm->m_VideoClipIndex;
        vpm->OnClick_Next();
        EXPECT_NE(vpm->m_VideoClipIndex, before);
    }

    // Mute toggles the video's own sound and its image.
    const bool muted = vpm->IsAudioSoundMuted();
    vpm->OnClick_ToggleMute();
    EXPECT_NE(vpm->IsAudioSoundMuted(), muted);
    // The flag was read before the toggle, so a player that was muted must now show the sound-on
    // sprite.
    EXPECT_EQ(vpm->m_SoundImage->sprite, muted ? vpm->m_SoundOn : vpm->m_SoundOff);

    // Fractions are cut and minutes do not roll into hours: 125.7 s is 2 minutes 5, and 3725 s is
    // 62 × 60 + 5.
    EXPECT_EQ(VideoPlayManager::TimeLabel(125.7), "02 : 05");
    EXPECT_EQ(VideoPlayManager::TimeLabel(3725), "62 : 05");
}

TEST_F(VideoTrainingTest, AutoPlayGoesOnToTheNextClipButStopsAfterTheLast) {
    OpenVideo(3);
    vpm->m_AutoPlay = true;
    Start();
    band->curScore = 3;
    // Clip 2 (video 3) ends: the next clip plays and the training hears of the end.
    RunFor(351);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_EQ(server->sent.size(), 1u);

    // At the last clip without looping the end reaches nobody.
    OpenVideo(5);
    // Video 5 is the last clip, so auto-play has nothing to go on to.
    vpm->m_AutoPlay = true;
    Start();
    RunFor(241);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
}

TEST_F(VideoTrainingTest, FlipOrientationSwapsTheRenderTarget) {
    OpenVideo(2);
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    vpm->OnClick_FlipOrientation();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(vpm->m_RenderTexture->width, 1080);
    EXPECT_EQ(vpm->m_RenderTexture->height, 1920);
    EXPECT_EQ(vpm->m_RawImage->texture, vpm->m_RenderTexture);
    // The flip makes a target of the new size, and the image and the player must both move to it;
    // otherwise one would draw where the other does not look.
    EXPECT_EQ(video->targetTexture, vpm->m_RenderTexture);
    vpm->OnClick_FlipOrientation();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(vpm->m_RenderTexture->width, 1920);
    // Other orientations are left alone.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    // Kept to compare identity: a refused flip must leave the very same texture, not another of
    // equal size.
    auto target = vpm->m_RenderTexture;
    vpm->OnClick_FlipOrientation();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(vpm->m_RenderTexture, target);
}

}  // namespace
