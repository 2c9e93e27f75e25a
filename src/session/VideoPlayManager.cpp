/*
 * Plays clips from a list on one engine player and keeps the time labels and sliders in step with
 * it. A change of clip stops the player, picks an index, lets SetClip check it and hand over the
 * clip, and then plays. m_VideoClipIndex is the shared position from which the next, previous and
 * shuffled clips are worked out. Start connects VideoComplete to the player's end event and
 * OnDestroy disconnects it. At the end of a clip VideoComplete either just tells the training
 * scene or, with m_AutoPlay, first moves on by itself. Widgets are checked for null before use, so
 * a scene may leave them out.
 */
#include "session/VideoPlayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/VideoAudioOutput.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "session/TrainSceneManager.h"

using platform::Log;

namespace {
// Mute and volume calls must all name the same track, or the toggle would read a state that the
// setter never wrote.
constexpr int kOwnSoundTrack = 0;
}

// Fractions are cut off and minutes are not turned into hours: 125.9 gives "02 : 05" and 3600
// gives "60 : 00".
std::string VideoPlayManager::TimeLabel(double seconds) {
    // A length or time that is not a number, infinite or negative shows as zero; converting the
    // first two to an integer would be undefined.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const long long whole = static_cast<long long>(seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld : %02lld", whole / 60, whole % 60);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// lifecycle

void VideoPlayManager::Start() {
    SlidersToZero();
    platform::VideoPlayer* player = m_VideoPlayer.get();
    // The remembered player doubles as a flag, so a second Start does not connect the end notice
    // twice.
    if (player && !subscribedPlayer_) {
        // The handler captures a bare this pointer, so the token is tested first in case the event
        // fires after this component has gone.
        std::weak_ptr<platform::LifeToken> life = Token();
        endSubscription_ = player->loopPointReached.Subscribe([this, life](platform::VideoPlayer* p) {
            auto alive = life.lock();
            if (alive && alive->alive) VideoComplete(p);
        });
        subscribedPlayer_ = player;
    }
    if (m_LandscapeMode) OnClick_FlipOrientation();
    const bool emptyEntry =
        std::any_of(m_VideoClips.begin(), m_VideoClips.end(), [](const platform::VideoClipPtr& c) { return !c; });
    // One empty entry is enough to leave the player without a first clip. StartPlay can still pick
    // a filled entry, since SetClip checks only the one it is asked for.
    if (m_VideoClips.empty() || emptyEntry) {
        Log::Error(m_VideoClips.empty() ? "VideoPlayManager: no clips to play"
                                        : "VideoPlayManager: the clip list has an empty entry; no clip is set");
        return;
    }
    // Only prepares the first clip; nothing plays until StartPlay or one of the controls asks for
    // it.
    SetClip(0);
}

void VideoPlayManager::Update() {
    platform::VideoPlayer* player = m_VideoPlayer.get();
    // While the player is paused or stopped nothing is refreshed, so code that seeks or resets in
    // that state has to move the slider itself.
    if (!player || !player->isPlaying()) return;
    const double now = player->time();
    const double length = player->length();
    if (platform::Text* label = m_CurrentTime.get()) label->SetText(TimeLabel(now));
    if (platform::Slider* slider = m_CurrentTimeSlider.get()) {
        // OnClick_SkipAFewSeconds uses this maximum as the end of the clip, so it is right only
        // after a frame has run with the clip playing.
        slider->maxValue = static_cast<float>(length);
        // Set without notice, so that following the clip is not mistaken for the user moving the
        // slider.
        slider->SetValueWithoutNotify(static_cast<float>(now));
    }
    // Rounded down, so a clip of 12.7 s can be scrubbed up to 12. Just the range is renewed; the
    // handle is left to the user.
    if (platform::Slider* slider = m_InteractiveSlider.get()) slider->maxValue = static_cast<float>(std::floor(length));
}

void VideoPlayManager::OnDestroy() {
    // Goes to the player that was subscribed, not to m_VideoPlayer, which is public and may have
    // been exchanged since Start.
    if (platform::VideoPlayer* player = subscribedPlayer_.get()) player->loopPointReached.Unsubscribe(endSubscription_);
    subscribedPlayer_.reset();
}

// ---------------------------------------------------------------------------------------------
// the training scene's operations

void VideoPlayManager::SetSceneManager(TrainSceneManager* manager) {
    sceneManager = manager;
    // The render target keeps no picture on this platform: releasing it frees nothing.
    SetAudioSoundMute(true);
}

// A request made while a clip is playing is dropped, not queued. To switch clips, the caller stops
// the player first.
void VideoPlayManager::StartPlay(int vidNum) {
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!player) {
        Log::Warning("StartPlay: no video player");
        return;
    }
    if (player->isPlaying()) return;
    // A newly set clip plays from its start.
    player->Stop();
    // The player has already been stopped, so a bad index leaves it silent instead of replaying
    // the old clip.
    if (!SetClip(vidNum)) return;
    player->Play();
    WriteTotalTime();
}

void VideoPlayManager::StopPlay() {
    if (platform::VideoPlayer* player = m_VideoPlayer.get()) player->Stop();
}

void VideoPlayManager::SetSpeed(double sp) {
    if (platform::VideoPlayer* player = m_VideoPlayer.get()) player->SetPlaybackSpeed(sp);
}

double VideoPlayManager::GetSpeed() const {
    const platform::VideoPlayer* player = m_VideoPlayer.get();
    // Zero stands for a missing player here, not for a paused one.
    return player ? player->playbackSpeed() : 0.0;
}

// Sets two things: m_Loop, which lets VideoComplete wrap from the last clip to the first, and the
// engine's own repeat of a single clip. OnClick_Loop changes just m_Loop.
void VideoPlayManager::SetLoop(bool bLoop) {
    m_Loop = bLoop;
    if (platform::VideoPlayer* player = m_VideoPlayer.get()) player->isLooping = bLoop;
}

// Finds the sound output on the player's object or adds one on first use, so even the const query
// IsAudioSoundMuted can create the component. Null means there is no player.
platform::VideoAudioOutput* VideoPlayManager::AudioOutput() const {
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!player) return nullptr;
    platform::GameObject* go = player->gameObject();
    auto* output = go->GetComponent<platform::VideoAudioOutput>();
    return output ? output : go->AddComponent<platform::VideoAudioOutput>();
}

void VideoPlayManager::SetAudioSoundMute(bool on) {
    if (platform::VideoAudioOutput* output = AudioOutput()) output->SetDirectAudioMute(kOwnSoundTrack, on);
}

bool VideoPlayManager::IsAudioSoundMuted() const {
    platform::VideoAudioOutput* output = AudioOutput();
    // With no output nothing can be heard, so that counts as muted.
    return !output || output->GetDirectAudioMute(kOwnSoundTrack);
}

double VideoPlayManager::GetCurTime() const {
    const platform::VideoPlayer* player = m_VideoPlayer.get();
    return player ? player->time() : 0.0;
}

bool VideoPlayManager::IsPlaying() const {
    const platform::VideoPlayer* player = m_VideoPlayer.get();
    return player && player->isPlaying();
}

void VideoPlayManager::VideoPlayerPause() {
    if (platform::VideoPlayer* player = m_VideoPlayer.get()) player->Pause();
}

// ---------------------------------------------------------------------------------------------
// controls

void VideoPlayManager::OnClick_PlayPause() {
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!player) return;
    if (player->isPlaying()) {
        player->Pause();
    } else {
        player->Play();
        // The length is written on each start, because the clip may have changed since the label
        // was last filled.
        WriteTotalTime();
    }
}

// Goes round from the last clip to the first whatever m_Loop says; that flag matters only when a
// clip ends by itself.
void VideoPlayManager::OnClick_Next() {
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!player || m_VideoClips.empty()) return;
    player->Stop();
    SlidersToZero();
    // If the chosen entry is empty, the player stays stopped with its sliders at zero.
    if (!SetClip(m_Shuffle ? ShuffledIndex() : NextIndex())) return;
    WriteTotalTime();
    player->Play();
}

void VideoPlayManager::OnClick_Previous() {
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!player || m_VideoClips.empty()) return;
    player->Stop();
    SlidersToZero();
    // With shuffle on, this is a new random pick, not a step back through the clips already
    // played.
    if (!SetClip(m_Shuffle ? ShuffledIndex() : PreviousIndex())) return;
    WriteTotalTime();
    player->Play();
}

void VideoPlayManager::OnClick_Shuffle() {
    m_Shuffle = !m_Shuffle;
    if (platform::Image* image = m_ShuffleImage.get()) image->color = m_Shuffle ? m_Shuffle_Enabled : m_Shuffle_Disabled;
}

void VideoPlayManager::OnClick_Loop() {
    m_Loop = !m_Loop;
    if (platform::Image* image = m_LoopImage.get()) image->color = m_Loop ? m_Loop_Enabled : m_Loop_Disabled;
}

void VideoPlayManager::OnClick_ToggleMute() {
    platform::VideoAudioOutput* output = AudioOutput();
    if (!output) return;
    // The state comes from the output itself, so after SetSceneManager has muted the sound, the
    // first press turns it on.
    const bool mute = !output->GetDirectAudioMute(kOwnSoundTrack);
    output->SetDirectAudioMute(kOwnSoundTrack, mute);
    if (platform::Image* image = m_SoundImage.get()) image->sprite = mute ? m_SoundOff : m_SoundOn;
}

void VideoPlayManager::OnClick_SkipAFewSeconds(float seconds) {
    // Rejects infinite and undefined amounts too, since they would pass through the arithmetic
    // into the player's time.
    if (seconds == 0 || !std::isfinite(seconds)) {
        Log::Error("OnClick_SkipAFewSeconds: no seconds to skip");
        return;
    }
    platform::Slider* slider = m_CurrentTimeSlider.get();
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!slider || !player) return;
    // The target stays within the slider's range: from 8 with a maximum of 10, skipping 5 lands on
    // 10; from 3 with a minimum of 0, skipping -5 lands on 0.
    const float to = seconds > 0 ? std::min(slider->value() + seconds, slider->maxValue)
                                 : std::max(slider->value() + seconds, slider->minValue);
    player->SetTime(to);
    // Written here because Update does not move the slider while the clip is paused.
    slider->SetValueWithoutNotify(to);
}

// Stopping before playing takes the clip back to its start, and it plays afterwards even if it was
// paused before.
void VideoPlayManager::OnClick_Reset() {
    if (platform::Slider* slider = m_CurrentTimeSlider.get()) slider->SetValueWithoutNotify(0);
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!player) return;
    player->Stop();
    player->Play();
}

void VideoPlayManager::OnClick_FlipOrientation() {
    using platform::Screen;
    using platform::ScreenOrientation;
    // Switches between portrait and landscape left. In any other orientation it returns before the
    // render target is replaced.
    const ScreenOrientation now = Screen::orientation();
    if (now == ScreenOrientation::Portrait)
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    else if (now == ScreenOrientation::LandscapeLeft)
        Screen::SetOrientation(ScreenOrientation::Portrait);
    else
        return;
    // A new render target with width and height swapped (no depth buffer, 8-bit ARGB).
    auto target = platform::MakeAsset<platform::Texture>("VideoRenderTexture ARGB32");
    // A 1920 by 1080 target is followed by one of 1080 by 1920. When there is none yet, the
    // screen's size is taken as it is.
    target->width = m_RenderTexture ? m_RenderTexture->height : Screen::width();
    target->height = m_RenderTexture ? m_RenderTexture->width : Screen::height();
    // Kept as the current target, so the next flip swaps the sizes back.
    m_RenderTexture = target;
    // The image and the player have to share the new target; if one kept the old texture, the
    // image would no longer show what the player draws.
    if (platform::RawImage* image = m_RawImage.get()) image->texture = target;
    if (platform::VideoPlayer* player = m_VideoPlayer.get()) player->targetTexture = target;
}

void VideoPlayManager::ScrubBarHeadMove() {
    platform::Slider* scrub = m_InteractiveSlider.get();
    platform::VideoPlayer* player = m_VideoPlayer.get();
    if (!scrub || !player) return;
    const float to = scrub->value();
    // The time slider is moved silently, so one drag does not set off a second change notice.
    if (platform::Slider* slider = m_CurrentTimeSlider.get()) slider->SetValueWithoutNotify(to);
    player->SetTime(to);
    // Scrubbing a paused or stopped clip also starts it, and the button picture is changed to
    // match.
    if (!player->isPlaying()) {
        player->Play();
        if (platform::Image* bg = m_PlayPauseBG.get()) bg->sprite = m_PauseSprite;
    }
}

void VideoPlayManager::UpdateVolume() {
    platform::Slider* slider = m_VolumeSlider.get();
    platform::VideoAudioOutput* output = AudioOutput();
    // The slider's value is passed on unscaled, so the slider's own range decides which volumes
    // can be reached.
    if (slider && output) output->SetDirectAudioVolume(kOwnSoundTrack, slider->value());
}

// ---------------------------------------------------------------------------------------------
// end of a clip

void VideoPlayManager::VideoComplete(platform::VideoPlayer* player) {
    (void)player;
    // Without automatic play the choice of what follows is left to the training scene, and the
    // player is not touched.
    if (!m_AutoPlay) {
        NotifyScene();
        return;
    }
    platform::VideoPlayer* p = m_VideoPlayer.get();
    if (!p) return;
    p->Stop();
    const int count = static_cast<int>(m_VideoClips.size());
    int next;
    if (m_Shuffle) {
        // Shuffle is tested first, so a shuffled list has no last clip and goes on whether or not
        // m_Loop is set.
        next = ShuffledIndex();
    } else if (m_VideoClipIndex + 1 < count || m_Loop) {
        // For three clips, index 1 moves on to 2; index 2 gets here only with m_Loop, and
        // NextIndex then wraps to 0.
        next = NextIndex();
    } else {
        Log::Info("VideoPlayManager: the last clip has ended");
        return;
    }
    SlidersToZero();
    if (!SetClip(next)) return;
    WriteTotalTime();
    p->Play();
    // The scene is told after the following clip has started, so a query made from its handler
    // sees the new clip.
    NotifyScene();
}

void VideoPlayManager::NotifyScene() {
    if (TrainSceneManager* scene = sceneManager.get())
        scene->VideoPlayComplete();
    else
        Log::Debug("VideoPlayManager: the clip ended; no training scene to tell");
}

// ---------------------------------------------------------------------------------------------
// helpers

bool VideoPlayManager::SetClip(int index) {
    const int count = static_cast<int>(m_VideoClips.size());
    // A refused index changes nothing: m_VideoClipIndex and the player's clip stay as they were.
    // The range test comes first because it guards the list access after it.
    if (index < 0 || index >= count || !m_VideoClips[static_cast<std::size_t>(index)]) {
        Log::Error("VideoPlayManager: no clip " + std::to_string(index) + " (of " + std::to_string(count) + ")");
        return false;
    }
    // The position moves even when there is no player, so the index calculations do not depend on
    // one.
    m_VideoClipIndex = index;
    if (platform::VideoPlayer* player = m_VideoPlayer.get()) player->clip = m_VideoClips[static_cast<std::size_t>(index)];
    return true;
}

void VideoPlayManager::WriteTotalTime() {
    const platform::VideoPlayer* player = m_VideoPlayer.get();
    // Without a player the label reads "00 : 00".
    if (platform::Text* label = m_TotalTime.get()) label->SetText(TimeLabel(player ? player->length() : 0.0));
}

// Both sliders are reset silently, because a change notice from the scrub slider could be taken
// for a seek.
void VideoPlayManager::SlidersToZero() {
    if (platform::Slider* slider = m_CurrentTimeSlider.get()) slider->SetValueWithoutNotify(0);
    if (platform::Slider* slider = m_InteractiveSlider.get()) slider->SetValueWithoutNotify(0);
}

int VideoPlayManager::NextIndex() const {
    const int count = static_cast<int>(m_VideoClips.size());
    // An empty list would make the remainder below a division by zero.
    if (count == 0) return 0;
    return (m_VideoClipIndex + 1) % count;
}

int VideoPlayManager::PreviousIndex() const {
    const int count = static_cast<int>(m_VideoClips.size());
    if (count == 0) return 0;
    // The count is added because % keeps a negative sign in C++: from index 0 of three clips, -1 +
    // 3 gives 2, the last one.
    return (m_VideoClipIndex - 1 + count) % count;
}

int VideoPlayManager::ShuffledIndex() const {
    const int count = static_cast<int>(m_VideoClips.size());
    // With a single clip there is no other to choose, so the current index is returned and that
    // clip plays again.
    if (count < 2) return m_VideoClipIndex;
    // Uniform among the other clips.
    int pick = platform::Random::Range(0, count - 1);
    // The draw covers one value fewer than there are clips, and stepping over the current index
    // closes the gap. With four clips and index 1 current, draws of 0, 1 and 2 become 0, 2 and 3.
    if (pick >= m_VideoClipIndex) ++pick;
    return pick;
}
