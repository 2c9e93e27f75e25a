/*
 * Lays out the band-change report: a title, six band rows with a left and a right bar, and three
 * buttons along the bottom. The bars start with no width and a "(0%)" label, and their rect
 * transforms are collected by band and channel. Once the rows stand, the manager is made, receives
 * the six pairs and becomes the target of the buttons.
 */
#include "scenes/RocSceneAsset.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "session/RocSceneManager.h"

using platform::GameObject;

void RocSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    GameObject* hud = SceneKit::MakeHud(canvas);
    hud->GetComponent<platform::Image>()->color = SceneKit::kScreenColour;
    SceneKit::Place(SceneKit::MakeText(hud, "TitleText", "Band changes")->gameObject(), {0, 470}, {900, 60});
    GameObject* barsRoot = SceneKit::Object("Bars", hud);

    // The order here fixes the index of a band in `bars`, and the assignments to the manager's
    // graphs below rely on it: index 3 is SMR, for example. Reorder both together.
    const char* bandNames[6] = {"Delta", "Theta", "Alpha", "SMR", "LoBeta", "HiBeta"};
    RocSceneManager::BarPair bars[6];
    for (int b = 0; b < 6; ++b) {
        // Rows go down in steps of 90, from 250 for Delta to -200 for HiBeta.
        const float y = 250.0f - 90.0f * static_cast<float>(b);
        SceneKit::Place(SceneKit::MakeText(barsRoot, std::string(bandNames[b]) + "Label", bandNames[b])->gameObject(),
                        {0, y}, {160, 50});
        for (int ch = 0; ch < 2; ++ch) {
            GameObject* bar = SceneKit::MakeImage(barsRoot, std::string(bandNames[b]) + "Bar" + (ch == 0 ? "L" : "R"))
                                  ->gameObject();
            auto* rt = bar->GetComponent<platform::RectTransform>();
            // The pivot on the left edge keeps the bar's start at its anchored x when the width
            // changes, -520 for the left channel and 520 for the right.
            rt->sizeDelta = {0, 30};
            rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {ch == 0 ? -520.0f : 520.0f, y};
            // Its label just past the bar's end, whichever way the bar grows.
            GameObject* label = SceneKit::MakeText(bar, "PercentageStr", "(0%)")->gameObject();
            auto* lrt = label->GetComponent<platform::RectTransform>();
            // Anchoring to the bar's right edge moves the label along with the width: for a bar
            // 200 wide it is placed 200 + 80 = 280 from the bar's start.
            lrt->anchorMin = lrt->anchorMax = {1, 0.5f};
            lrt->anchoredPosition = {80, 0};
            lrt->sizeDelta = {140, 44};
            bars[b][static_cast<std::size_t>(ch)] = rt;
        }
    }
    const char* buttons[3][2] = {{"MenuButton", "Menu"}, {"TrainReportButton", "Training report"},
                                 {"MentalReportButton", "Mental-state report"}};
    for (int i = 0; i < 3; ++i)
        SceneKit::Place(SceneKit::MakeButton(hud, buttons[i][0], buttons[i][1])->gameObject(),
                        {-400.0f + 400.0f * static_cast<float>(i), -450}, {340, 72});

    // The manager has to exist before the bindings, which use it both as the target and in their
    // actions.
    auto* m = SceneKit::MakeManager<RocSceneManager>();
    m->deltaGraph = bars[0];
    m->thetaGraph = bars[1];
    m->alphaGraph = bars[2];
    m->smrGraph = bars[3];
    m->loBetaGraph = bars[4];
    m->hiBetaGraph = bars[5];
    SceneKit::BindButton(hud, "MenuButton", m, [m] { m->GotoMenu(); });
    SceneKit::BindButton(hud, "TrainReportButton", m, [m] { m->OpenTrainReport(); });
    SceneKit::BindButton(hud, "MentalReportButton", m, [m] { m->OpenMentalReportScene(); });
}
