/*
 * Runs a training around one of five videos. Start settles the video number, and the other methods
 * branch on it for the guide voices, the clock's direction and the playback speed. PreStartTrain
 * has to run before PostStartTrain, which reads bCountUp to decide on looping and then starts the
 * clip. For videos 2 to 4 a coroutine follows the player's clock and plays the voices in turn,
 * sharing iCurGuideSoundNum with PreStartTrain, which sets it back to the first voice.
 */
#include "session/MovieSceneManager.h"

#include <cstdio>

#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "platform/ui/Dropdown.h"
#include "session/VideoPlayManager.h"

using platform::GameObject;
using platform::Log;

MovieSceneManager::MovieSceneManager() {
    // PostStartTrain starts and stops the routine by this name, so the strings there must match
    // it.
    RegisterRoutine("CheckVideoTime", &MovieSceneManager::CheckVideoTime);
    RegisterMethod("PauseClicked", &MovieSceneManager::PauseClicked);
}

std::string MovieSceneManager::TrainNameOf(int videoNum) {
    switch (videoNum) {
        case 1: return "Meditation1";
        case 2: return "Meditation2";
        case 3: return "Growth";
        case 4: return "HormoneBalance";
        case 5: return "VE-Prayer";
        default: return "";
    }
}

double MovieSceneManager::SpeedFor(int videoNum, double level) {
    // Level 0 is handled first, because it would otherwise fall through to 0.8. The later tests
    // run from the top down and exclude their bounds: 3.5 gives 1.1, exactly 3 gives 1.0.
    if (level == 0) return videoNum == 1 ? 0.0 : 0.2;
    if (level > 4) return 1.2;
    if (level > 3) return 1.1;
    if (level > 2) return 1.0;
    if (level > 1) return 0.9;
    return 0.8;
}

// Joins folder, language, prefix and a two-digit index: video 3, language 1, index 4 gives
// "Sounds/growth/eng/gr_04". Languages other than 1 and 2 use the "kor" folder, and videos without
// guide voices give an empty path.
std::string MovieSceneManager::GuidePath(int videoNum, int language, int index) {
    const char* folder = nullptr;
    const char* prefix = nullptr;
    switch (videoNum) {
        case 2: folder = "Sounds/sun_sound/", prefix = "/sun_"; break;
        case 3: folder = "Sounds/growth/", prefix = "/gr_"; break;
        case 4: folder = "Sounds/hb/", prefix = "/hb_"; break;
        default: return "";
    }
    const char* lang = language == 1 ? "eng" : language == 2 ? "chn" : "kor";
    char number[16];
    std::snprintf(number, sizeof number, "%02d", index);
    return std::string(folder) + lang + prefix + number;
}

void MovieSceneManager::Start() {
    const TrainInfo* info = TrainInfo::instance.get();
    // A missing record becomes -1, so it takes the same fallback to video 1 as a number out of
    // range.
    const int chosen = info ? info->videoNum : -1;
    if (chosen >= 1 && chosen <= 5) {
        videoNum_ = chosen;
    } else {
        Log::Warning("video training: no video chosen (" + std::to_string(chosen) + "); video 1 plays");
        videoNum_ = 1;
    }
    // Needs the settled video number, and is in place before the base's set-up runs.
    trainName = TrainNameOf(videoNum_);
    BasicInit();

    if (VideoPlayManager* player = videoPlayManager.get())
        player->SetSceneManager(this);
    else
        Log::Warning("video training: the scene has no video player");
    SetElementsInfo();

    if (videoNum_ == 1) {
        // The minutes dropdown was filled by the training base's set-up (outside a server set).
        if (GameObject* sliders = GameObject::Find("TimeSliderObjects")) sliders->SetActive(false);
    } else if (trainMinDropdown) {
        trainMinDropdown->gameObject()->SetActive(false);
    }
    if (VideoPlayManager* player = videoPlayManager.get()) player->SetAudioSoundMute(videoNum_ != 5);
}

void MovieSceneManager::SetElementsInfo() {
    // Videos 1 and 5 match none of these lines and keep the moments given by the scene; the count
    // of 0 set below keeps the guide routine from using them.
    if (videoNum_ == 2) GuideSoundOffset.assign(GuideSoundOffsetCalventa1.begin(), GuideSoundOffsetCalventa1.end());
    if (videoNum_ == 3) GuideSoundOffset.assign(GuideSoundOffsetGrowth.begin(), GuideSoundOffsetGrowth.end());
    if (videoNum_ == 4) GuideSoundOffset.assign(GuideSoundOffsetHormone.begin(), GuideSoundOffsetHormone.end());
    guide_wav.clear();
    if (videoNum_ < 2 || videoNum_ > 4) {
        // Videos 1 and 5 have no guide voices.
        iCurElementCnt = 0;
        return;
    }
    // One voice is loaded per moment, in the same order, so that entry i of guide_wav belongs to
    // entry i of GuideSoundOffset.
    iCurElementCnt = static_cast<int>(GuideSoundOffset.size());
    for (int i = 0; i < iCurElementCnt; ++i) guide_wav.push_back(platform::Resources::LoadAudioClip(GuidePath(videoNum_, langNum, i)));
}

void MovieSceneManager::PreStartTrain() {
    iCurGuideSoundNum = 0;
    const PlayerInfo* player = PlayerInfo::Instance();
    const bool serverSet = player && player->ServerGameSet;
    // Video 1 and any server set run against a countdown; otherwise the clock counts up.
    bCountUp = !(videoNum_ == 1 || serverSet);
}

void MovieSceneManager::PostStartTrain() {
    VideoPlayManager* player = videoPlayManager.get();
    if (!player) return;
    // A countdown may outlast the clip, so the clip loops then; when counting up it plays once.
    player->SetLoop(!bCountUp);
    // The training's own clip plays from its start, whatever the player was playing before.
    player->StopPlay();
    // The player counts its clips from 0: video 3 is clip 2.
    player->StartPlay(videoNum_ - 1);
    if (videoNum_ >= 2 && videoNum_ <= 4) {
        // Stopping first leaves a single routine running. Two of them would advance the same voice
        // index.
        StopCoroutine("CheckVideoTime");
        StartCoroutine("CheckVideoTime");
    }
}

// Video 5 keeps its playback speed whatever the score is.
void MovieSceneManager::InformCurScore() {
    if (videoNum_ != 5) SetPlaySpeed(curBrainScore);
}

void MovieSceneManager::SetPlaySpeed(double curScore) {
    if (iTrainSec < 5) return;
    if (VideoPlayManager* player = videoPlayManager.get()) player->SetSpeed(SpeedFor(videoNum_, curScore));
}

platform::Routine MovieSceneManager::CheckVideoTime() {
    while (bTraining) {
        // The wait comes first so that each "continue" below passes through it again and the loop
        // never spins. The training can end during the wait, hence the second look at bTraining.
        co_await platform::WaitForSeconds(0.1);
        if (!bTraining) break;
        VideoPlayManager* player = videoPlayManager.get();
        if (!player || iCurGuideSoundNum >= iCurElementCnt ||
            iCurGuideSoundNum >= static_cast<int>(GuideSoundOffset.size()))
            continue;
        const std::size_t next = static_cast<std::size_t>(iCurGuideSoundNum);
        const double at = GuideSoundOffset[next];
        // Moments are compared with the video's own position, so a slowed or paused video delays
        // its voices too. A voice due at 5 starts at the first check that finds the position
        // beyond 5, and each check starts one voice at most. A negative moment is never reached
        // and holds back those after it.
        if (at < 0 || !(player->GetCurTime() > at)) continue;
        const platform::AudioClipPtr voice = next < guide_wav.size() ? guide_wav[next] : nullptr;
        if (voice && audioSource)
            audioSource->PlayOneShot(voice);
        else
            Log::Warning("video training: guide voice " + std::to_string(next) + " is missing; skipped");
        // Advances after a missing voice as well, so one absent clip does not silence the rest.
        ++iCurGuideSoundNum;
    }
}

void MovieSceneManager::VideoPlayComplete() {
    // Video 1 repeats until its countdown ends, so reaching the end of the clip means nothing
    // there. For the others it stops the training, even when the clip is set to loop.
    if (videoNum_ != 1) StopTrain();
}

void MovieSceneManager::PostTrainComplete() {
    if (VideoPlayManager* player = videoPlayManager.get()) player->StopPlay();
}

// A pause during the training pauses the video; the continue button plays it on. The hooks look
// at what the video does, so that a pause and a continue always leave it playing.
void MovieSceneManager::PostPauseBottonClicked() {
    VideoPlayManager* player = videoPlayManager.get();
    // Both hooks call the same toggle, so each first checks the direction: pausing a video that
    // already stands still would start it.
    if (player && trainPhase() == TrainPhase::Running && player->IsPlaying()) player->OnClick_PlayPause();
}

void MovieSceneManager::PostContinueBottonClicked() {
    VideoPlayManager* player = videoPlayManager.get();
    if (player && trainPhase() == TrainPhase::Running && !player->IsPlaying()) player->OnClick_PlayPause();
}

void MovieSceneManager::PauseClicked() { PauseButtonClicked(); }
