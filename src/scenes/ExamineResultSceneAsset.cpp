/*
 * Builds the brain-check result screen from the shared layout with its training controls turned
 * off. Three bands, alpha, SMR and low beta, get a name, a score text and a hidden protocol offer.
 * The manager receives scores and offers as parallel arrays, so the band order has to be the same
 * in both. Accept and cancel go to the manager, which also gets one guide voice per language.
 */
#include "scenes/ExamineResultSceneAsset.h"

#include <string>

#include "core/TpLocalizationController.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"
#include "session/ResultSceneManager.h"

using platform::GameObject;

namespace {

// Filled by position in the calls below, so the field order is also the order of the strings:
// Korean, English, Chinese, Japanese, Russian. Swapping two fields would compile and show the
// wrong language.
struct Label {
    const char* kor;
    const char* eng;
    const char* chn;
    const char* jpn;
    const char* rus;
};

// The text is created without wording of its own; the translations are stored on a localization
// component attached to the same object.
platform::Text* MakeLabel(GameObject* parent, const std::string& name, const Label& l) {
    platform::Text* text = SceneKit::MakeText(parent, name);
    auto* localized = text->gameObject()->AddComponent<TpLocalizationController>();
    localized->korStr = l.kor;
    localized->engStr = l.eng;
    localized->chnStr = l.chn;
    localized->jpnStr = l.jpn;
    localized->rusStr = l.rus;
    return text;
}

}  // namespace

void ExamineResultSceneAsset::Build() {
    TrainSceneAsset::Options options;
    options.startButton = false;
    options.pauseButton = false;
    options.timeText = false;
    options.curScoreText = false;
    options.minutesDropdown = false;
    options.protocolText = false;
    auto parts = TrainSceneAsset::Build(options);
    GameObject* hud = parts.hud;

    MakeLabel(hud, "AlphaText", {"휴식", "Alpha", "休息", "休憩", "Расслаб"});
    MakeLabel(hud, "SmrText", {"주의력", "SMR", "注意力", "注意力", "Вним"});
    MakeLabel(hud, "BetaLowText", {"집중력", "low beta", "集中力", "集中力", "Концентр"});
    // Left blank here, since the scores are not known while the scene is being built.
    platform::Text* points[3] = {SceneKit::MakeText(hud, "AlphaPointText"), SceneKit::MakeText(hud, "SmrPointText"),
                                 SceneKit::MakeText(hud, "BetaLowPointText")};
    platform::Text* offers[3] = {
        MakeLabel(hud, "AlphaSetText", {"휴식", "Alpha", "休息", "休憩", "Расслаб"}),
        MakeLabel(hud, "SmrSetText", {"주의력", "SMR", "注意力", "注意力", "Вним"}),
        MakeLabel(hud, "BetaLowSetText", {"집중력", "low beta", "集中力", "集中力", "Концентр"}),
    };
    // The offers start hidden, so no protocol is on show before the manager picks one.
    for (platform::Text* offer : offers) offer->gameObject()->SetActive(false);
    SceneKit::MakeButton(hud, "AcceptButton", "Accept");
    SceneKit::MakeButton(hud, "CancelButton", "Cancel");

    auto* m = TrainSceneAsset::AddManager<ResultSceneManager>(parts);
    for (std::size_t i = 0; i < 3; ++i) {
        // Index 0 is alpha, 1 SMR and 2 low beta. Scores are passed as text components because
        // their content changes, offers as whole objects because they are shown or hidden.
        m->pointText[i] = points[i];
        m->setText[i] = offers[i]->gameObject();
    }
    m->guideKor = platform::MakeAsset<platform::AudioClip>("result_guide_kor");
    m->guideEng = platform::MakeAsset<platform::AudioClip>("result_guide_eng");
    m->guideChn = platform::MakeAsset<platform::AudioClip>("result_guide_chn");
    m->guideJpn = platform::MakeAsset<platform::AudioClip>("result_guide_jpn");
    m->guideRus = platform::MakeAsset<platform::AudioClip>("result_guide_rus");
    SceneKit::BindButton(hud, "AcceptButton", m, [m] { m->SetTrainingProtocol(); });
    SceneKit::BindButton(hud, "CancelButton", m, [m] { m->CancelButtonClicked(); });
}
