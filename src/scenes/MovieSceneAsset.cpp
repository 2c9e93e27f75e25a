/*
 * Adds a video screen, time and sound controls and a clip player to the shared training layout,
 * then connects them. VideoPlayManager sits on the same object as the engine's video player and
 * works on the widgets handed to it; MovieSceneManager holds a pointer to it and takes the
 * training's own pause click. The picture travels through one texture, which the video player
 * draws into and the screen image shows. Clicks and slider moves are bound last, when both
 * receivers exist.
 */
#include "scenes/MovieSceneAsset.h"

#include <string>

#include "platform/media/VideoAudioOutput.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"
#include "session/MovieSceneManager.h"
#include "session/VideoPlayManager.h"

using platform::GameObject;

namespace {

// Puts a slider on a new object of its own under the parent. Limits, value and handlers are left
// to the caller.
platform::Slider* MakeSlider(GameObject* parent, const std::string& name) {
    return SceneKit::Object(name, parent)->AddComponent<platform::Slider>();
}

}  // namespace

void MovieSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    GameObject* screen = SceneKit::Object("VideoScreen", hud);
    auto* screenImage = screen->AddComponent<platform::RawImage>();
    // The returned button is not kept, because the binding further down finds it again by parent
    // and name. The same holds for the other unnamed results here, so both spellings have to
    // agree.
    SceneKit::MakeButton(hud, "VideoPauseButton", "Pause");

    GameObject* timeObjects = SceneKit::Object("TimeSliderObjects", hud);
    platform::Text* currentTime = SceneKit::MakeText(timeObjects, "CurrentTimeText", "00 : 00");
    platform::Text* totalTime = SceneKit::MakeText(timeObjects, "TotalTimeText", "00 : 00");
    platform::Slider* currentSlider = MakeSlider(timeObjects, "CurrentTimeSlider");
    // Two sliders share the job: this one displays the position and refuses input, while the next
    // one takes the user's drag. Keeping them apart lets playback move the display without going
    // through the scrub handler.
    currentSlider->interactable = false;
    platform::Slider* scrub = MakeSlider(timeObjects, "InteractiveSlider");
    scrub->wholeNumbers = true;

    GameObject* sound = SceneKit::Object("SoundControls", hud);
    platform::Button* mute = SceneKit::MakeButton(sound, "MuteButton", "Sound");
    platform::Slider* volume = MakeSlider(sound, "VolumeSlider");
    // Full volume is set without raising onValueChanged, so building the scene triggers no volume
    // update.
    volume->SetValueWithoutNotify(1);

    // The group starts hidden, but its buttons are created and bound like the others, so they work
    // as soon as the group is activated.
    GameObject* controls = SceneKit::Object("PlayerControls", hud, false);
    platform::Button* playPause = SceneKit::MakeButton(controls, "PlayPauseButton", "Play/Pause");
    SceneKit::MakeButton(controls, "PreviousButton", "Previous");
    SceneKit::MakeButton(controls, "NextButton", "Next");
    platform::Button* shuffle = SceneKit::MakeButton(controls, "ShuffleButton", "Shuffle");
    platform::Button* loop = SceneKit::MakeButton(controls, "LoopButton", "Loop");
    SceneKit::MakeButton(controls, "ResetButton", "Restart");
    SceneKit::MakeButton(controls, "SkipBackButton", "-10 s");
    SceneKit::MakeButton(controls, "SkipForwardButton", "+10 s");
    SceneKit::MakeButton(controls, "FlipButton", "Rotate");

    // The player is an object outside the canvas, so hiding parts of the HUD does not deactivate
    // it.
    GameObject* playerObject = GameObject::Create("VideoPlayer");
    auto* videoPlayer = playerObject->AddComponent<platform::VideoPlayer>();
    playerObject->AddComponent<platform::VideoAudioOutput>();
    auto* player = playerObject->AddComponent<VideoPlayManager>();
    player->m_PlaySprite = platform::MakeAsset<platform::Sprite>("play");
    player->m_PauseSprite = platform::MakeAsset<platform::Sprite>("pause");
    player->m_PlayPauseBG = playPause->GetComponent<platform::Image>();
    player->m_VideoPlayer = videoPlayer;
    for (int v = 0; v < 5; ++v) {
        // Clip names count from 1 and positions from 0: v = 1 gives "video_2" with
        // kClipLengths[1], 250 seconds. The loop's 5 must match the size of kClipLengths; a higher
        // bound would read past the array.
        auto clip = platform::MakeAsset<platform::VideoClip>("video_" + std::to_string(v + 1));
        clip->length = kClipLengths[v];
        player->m_VideoClips.push_back(clip);
    }
    player->m_CurrentTime = currentTime;
    player->m_TotalTime = totalTime;
    player->m_CurrentTimeSlider = currentSlider;
    player->m_InteractiveSlider = scrub;
    player->m_RawImage = screenImage;
    // One 1920 x 1080 texture is shared by the manager, the screen image and the video player. If
    // one of them got a texture of its own, the screen would no longer show what the player draws.
    // The size is set before the texture is handed on.
    player->m_RenderTexture = platform::MakeAsset<platform::Texture>("VideoRenderTexture");
    player->m_RenderTexture->width = 1920;
    player->m_RenderTexture->height = 1080;
    screenImage->texture = player->m_RenderTexture;
    videoPlayer->targetTexture = player->m_RenderTexture;
    player->m_VolumeSlider = volume;
    player->m_ShuffleImage = shuffle->GetComponent<platform::Image>();
    player->m_LoopImage = loop->GetComponent<platform::Image>();
    // Each end of a clip must reach the training (the last clip would not with auto-play on).
    player->m_AutoPlay = false;
    // The mute button's own image is passed together with the two sound sprites, so the player can
    // change the button's look without knowing the button.
    player->m_SoundImage = mute->GetComponent<platform::Image>();
    player->m_SoundOn = platform::MakeAsset<platform::Sprite>("sound_on");
    player->m_SoundOff = platform::MakeAsset<platform::Sprite>("sound_off");

    auto* m = TrainSceneAsset::AddManager<MovieSceneManager>(parts);
    // The training manager needs this link to reach the clip player; the player gets no pointer
    // back here.
    m->videoPlayManager = player;

    // This pause goes to the training's manager, while PlayPauseButton below goes straight to the
    // clip player. Swapping them would stop the video without telling the training.
    SceneKit::BindButton(hud, "VideoPauseButton", m, [m] { m->PauseClicked(); });
    SceneKit::BindButton(sound, "MuteButton", player, [player] { player->OnClick_ToggleMute(); });
    // The slider subscriptions can outlast the player, and a raw pointer cannot tell. The handlers
    // therefore lock this token and test alive before they touch the player. Being weak, it does
    // not keep the token itself in existence. The buttons pass their receiver to BindButton
    // instead.
    std::weak_ptr<platform::LifeToken> life = player->Token();
    // The new value is dropped: UpdateVolume takes no argument, and the player already holds this
    // slider in m_VolumeSlider.
    volume->onValueChanged.Subscribe([player, life](float) {
        auto alive = life.lock();
        if (alive && alive->alive) player->UpdateVolume();
    });
    scrub->onValueChanged.Subscribe([player, life](float) {
        auto alive = life.lock();
        if (alive && alive->alive) player->ScrubBarHeadMove();
    });
    SceneKit::BindButton(controls, "PlayPauseButton", player, [player] { player->OnClick_PlayPause(); });
    SceneKit::BindButton(controls, "PreviousButton", player, [player] { player->OnClick_Previous(); });
    SceneKit::BindButton(controls, "NextButton", player, [player] { player->OnClick_Next(); });
    SceneKit::BindButton(controls, "ShuffleButton", player, [player] { player->OnClick_Shuffle(); });
    SceneKit::BindButton(controls, "LoopButton", player, [player] { player->OnClick_Loop(); });
    SceneKit::BindButton(controls, "ResetButton", player, [player] { player->OnClick_Reset(); });
    // The sign gives the direction: -10 goes back ten seconds and 10 goes forward.
    SceneKit::BindButton(controls, "SkipBackButton", player, [player] { player->OnClick_SkipAFewSeconds(-10); });
    SceneKit::BindButton(controls, "SkipForwardButton", player, [player] { player->OnClick_SkipAFewSeconds(10); });
    SceneKit::BindButton(controls, "FlipButton", player, [player] { player->OnClick_FlipOrientation(); });
}
