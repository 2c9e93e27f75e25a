/*
 * Builds the breathing scene on top of the shared training layout: it adds a breath-length
 * dropdown, a menu button and a ball, then attaches the manager and gives it three guide clips.
 * The manager has to exist before the buttons are bound, because their click handlers capture its
 * pointer.
 */
#include "scenes/BreathSceneAsset.h"

#include "games/eeg/breath/BreathSceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;

void BreathSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.curScoreText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    SceneKit::MakeDropdown(hud, "BreathSecDropdown");
    SceneKit::MakeButton(hud, "MenuButton", "Menu");
    GameObject* ball = SceneKit::Object("Ball", hud);
    ball->GetComponent<platform::RectTransform>()->anchoredPosition = {0, -175};
    SceneKit::MakeImage(ball, "BallMid")->color = BreathSceneManager::Red();

    auto* m = TrainSceneAsset::AddManager<BreathSceneManager>(parts);
    m->guideSpeech = platform::MakeAsset<platform::AudioClip>("breath_guide_kor");
    m->guideSpeechCN = platform::MakeAsset<platform::AudioClip>("breath_guide_chn");
    m->guideSpeechEng = platform::MakeAsset<platform::AudioClip>("breath_guide_eng");
    // All three language versions get the same length of 7 seconds, so anything timed by the clip
    // length does not depend on the language.
    for (auto* clip : {m->guideSpeech.get(), m->guideSpeechCN.get(), m->guideSpeechEng.get()}) clip->length = 7.0;

    SceneKit::BindButton(hud, "StartButton", m, [m] { m->StartBreathTrain(); });
    SceneKit::BindButton(hud, "MenuButton", m, [m] { m->MenuButtonClicked(); });
}
