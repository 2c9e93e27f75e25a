/*
 * Builds the brain-check screen from the shared layout with its training controls turned off. It
 * adds a title, a grey picture, a container for the picture tiles with a hidden rim, and a tile
 * template kept out of sight. The manager gets these objects along with a guide voice for each
 * language and run, and a beep for each run.
 */
#include "scenes/ExamineSceneAsset.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"
#include "session/ExamineSceneManager.h"

using platform::GameObject;

void ExamineSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.startButton = false;
    options.pauseButton = false;
    options.timeText = false;
    options.curScoreText = false;
    options.minutesDropdown = false;
    options.protocolText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    platform::Text* title = SceneKit::MakeText(hud, "Title");
    GameObject* grayObject = SceneKit::Object("GrayRawImage", hud);
    auto* gray = grayObject->AddComponent<platform::RawImage>();
    gray->color = platform::Color::Gray();
    GameObject* container = SceneKit::Object("ImagesContainer", hud);
    // The rim is a child of the tile container, so it can be placed on a tile in the same local
    // coordinates.
    GameObject* rim = SceneKit::MakeImage(container, "Rim")->gameObject();
    rim->SetActive(false);
    SceneKit::MakeButton(hud, "CloseConButton", "Disconnect");
    SceneKit::MakeButton(hud, "HomeButton", "Menu");

    // The parent is switched off, not the template, so a copy placed under a visible parent shows
    // without being activated.
    GameObject* templates = SceneKit::Object("Templates", parts.canvas, false);
    GameObject* piece = SceneKit::Object("PieceRawTemplate", templates);
    piece->AddComponent<platform::RawImage>();

    auto* m = TrainSceneAsset::AddManager<ExamineSceneManager>(parts);
    m->title = title;
    m->grayRawImage = gray;
    m->imagesContainer = container;
    m->rim = rim;
    m->pieceRawTemplate = piece;
    const char* languages[5] = {"kor", "eng", "chn", "jpn", "rus"};
    // Pointers to the manager's own arrays, so the loop fills them in place. The order has to
    // match the language codes above, or voices end up under the wrong language.
    std::array<platform::AudioClipPtr, 3>* guides[5] = {&m->guideKor, &m->guideEng, &m->guideChn, &m->guideJpn,
                                                        &m->guideRus};
    // Language 1 with run 2, for example, puts the clip examine_guide_eng_2 into guideEng[2].
    for (int lang = 0; lang < 5; ++lang)
        for (int run = 0; run < 3; ++run)
            (*guides[lang])[static_cast<std::size_t>(run)] = platform::MakeAsset<platform::AudioClip>(
                std::string("examine_guide_") + languages[lang] + "_" + std::to_string(run));
    for (int run = 0; run < 3; ++run)
        m->validBeeps[static_cast<std::size_t>(run)] =
            platform::MakeAsset<platform::AudioClip>("valid_beep_" + std::to_string(run));

    SceneKit::BindButton(hud, "CloseConButton", m, [m] { m->CloseCon(); });
    SceneKit::BindButton(hud, "HomeButton", m, [m] { m->GotoMenu(); });
}
