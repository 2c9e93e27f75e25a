#pragma once
// A clip player: a list of clips on the engine's video player, play and pause, next, previous
// and shuffled clips, looping, mute and volume of the video's own sound (audio track 0), a time
// label and slider that follow the clip, seeking by a slider or by a few seconds, the screen
// orientation, and the end-of-clip notice to the training scene that plays it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/media/VideoPlayer.h"

namespace platform {
class Image;
class RawImage;
class Slider;
class Text;
class VideoAudioOutput;
}  // namespace platform

class TrainSceneManager;

class VideoPlayManager : public platform::Component {
public:
    // ---- given with the scene, in this order ----
    platform::SpritePtr m_PlaySprite;
    platform::SpritePtr m_PauseSprite;
    platform::Ref<platform::Image> m_PlayPauseBG;
    platform::Ref<platform::VideoPlayer> m_VideoPlayer;
    std::vector<platform::VideoClipPtr> m_VideoClips;
    int m_VideoClipIndex = 0;
    platform::Ref<platform::Text> m_CurrentTime;
    platform::Ref<platform::Text> m_TotalTime;
    platform::Ref<platform::Slider> m_CurrentTimeSlider;
    platform::Ref<platform::Slider> m_InteractiveSlider;
    platform::Ref<platform::RawImage> m_RawImage;
    platform::TexturePtr m_RenderTexture;
    platform::Ref<platform::Slider> m_VolumeSlider;
    platform::Ref<platform::Image> m_ShuffleImage;
    platform::Color m_Shuffle_Enabled = platform::Color::White();
    platform::Color m_Shuffle_Disabled = platform::Color::Gray();
    bool m_Shuffle = false;
    platform::Ref<platform::Image> m_LoopImage;
    platform::Color m_Loop_Enabled = platform::Color::White();
    platform::Color m_Loop_Disabled = platform::Color::Gray();
    bool m_Loop = false;
    bool m_AutoPlay = false;
    bool m_LandscapeMode = false;
    platform::Ref<platform::Image> m_SoundImage;
    platform::SpritePtr m_SoundOn;
    platform::SpritePtr m_SoundOff;
    // The training scene that gets the end-of-clip notice.
    platform::Ref<TrainSceneManager> sceneManager;

    // Player start: sliders at 0, the end notice connected, the first clip set.
    void Start() override;
    // While a clip plays: the time label and slider follow it.
    void Update() override;
    void OnDestroy() override;

    // Keeps the training scene, releases the render target, mutes the video's own sound.
    void SetSceneManager(TrainSceneManager* manager);
    // Plays clip `vidNum` of the list from its start, unless a clip is playing already.
    void StartPlay(int vidNum);
    void StopPlay();
    void SetSpeed(double sp);
    double GetSpeed() const;
    void SetLoop(bool bLoop);
    void SetAudioSoundMute(bool on);
    bool IsAudioSoundMuted() const;
    // Seconds into the clip.
    double GetCurTime() const;
    bool IsPlaying() const;
    void VideoPlayerPause();

    // ---- controls ----
    void OnClick_PlayPause();
    void OnClick_Next();
    void OnClick_Previous();
    void OnClick_Shuffle();
    void OnClick_Loop();
    void OnClick_ToggleMute();
    void OnClick_SkipAFewSeconds(float seconds);
    void OnClick_Reset();
    void OnClick_FlipOrientation();
    void ScrubBarHeadMove();
    void UpdateVolume();
    void SetIsPlayingSprite(bool isActive) { (void)isActive; }

    // Time label: whole minutes and the seconds left over, each with at least two digits.
    static std::string TimeLabel(double seconds);

private:
    // End of a clip (each loop end too).
    void VideoComplete(platform::VideoPlayer* player);
    platform::VideoAudioOutput* AudioOutput() const;
    bool SetClip(int index);
    void WriteTotalTime();
    void SlidersToZero();
    int NextIndex() const;
    int PreviousIndex() const;
    int ShuffledIndex() const;
    void NotifyScene();

    platform::Ref<platform::VideoPlayer> subscribedPlayer_;
    platform::Event<platform::VideoPlayer*>::Id endSubscription_ = 0;
};
