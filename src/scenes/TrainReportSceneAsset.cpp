/*
 * Builds the report screen: a title, six captioned value texts in two columns, and a row of four
 * buttons along the bottom. Two small tables drive the loops, each row pairing an object name with
 * the words shown. The manager is made after the objects, and each button is then bound by the
 * name in its table, so a name changed there has to change in its binding too.
 */
#include "scenes/TrainReportSceneAsset.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "session/TrainReportSceneManager.h"

using platform::GameObject;

void TrainReportSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    GameObject* hud = SceneKit::MakeHud(canvas);
    hud->GetComponent<platform::Image>()->color = SceneKit::kScreenColour;
    SceneKit::Place(SceneKit::MakeText(hud, "TitleText", "Training report")->gameObject(), {0, 420}, {900, 60});
    // Each value beside its caption.
    const char* rows[6][2] = {{"ProtocolText", "Protocol"},       {"TrainLevelText", "Level"},
                              {"TotalScoreText", "Total score"},  {"PercentScoreText", "Percent score"},
                              {"GameScoreText", "Game score"},    {"TrainTimeText", "Time"}};
    for (int i = 0; i < 6; ++i) {
        // The rows step down by 90 from 280, so the sixth is at -170, well above the buttons at
        // -430.
        const float y = 280.0f - 90.0f * static_cast<float>(i);
        // The suffix keeps the caption's name apart from its value's, so a search for
        // "ProtocolText" finds the value. Captions span -460 to -60 and values -40 to 560, which
        // leaves 20 between the columns.
        SceneKit::Place(SceneKit::MakeText(hud, std::string(rows[i][0]) + "Caption", rows[i][1])->gameObject(),
                        {-260, y}, {400, 56});
        SceneKit::Place(SceneKit::MakeText(hud, rows[i][0])->gameObject(), {260, y}, {600, 56});
    }
    const char* buttons[4][2] = {{"ServerReportButton", "Report on the server"}, {"MenuButton", "Menu"},
                                 {"MentalReportButton", "Mental-state report"}, {"RocButton", "Band-change report"}};
    // The centres are -630, -210, 210 and 630; at 380 wide the buttons leave gaps of 40.
    for (int i = 0; i < 4; ++i)
        SceneKit::Place(SceneKit::MakeButton(hud, buttons[i][0], buttons[i][1])->gameObject(),
                        {-630.0f + 420.0f * static_cast<float>(i), -430}, {380, 72});

    auto* m = SceneKit::MakeManager<TrainReportSceneManager>();
    SceneKit::BindButton(hud, "ServerReportButton", m, [m] { m->ServerReportButtonClicked(); });
    SceneKit::BindButton(hud, "MenuButton", m, [m] { m->GotoMenu(); });
    SceneKit::BindButton(hud, "MentalReportButton", m, [m] { m->OpenMentalReportScene(); });
    SceneKit::BindButton(hud, "RocButton", m, [m] { m->OpenRoc(); });
}
