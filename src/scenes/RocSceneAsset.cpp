/*
 * Builds the band-change report as one label and two bars per band, then creates the manager and
 * gives it the bars and the button actions. The bars start at zero width with a "(0%)" text, so
 * the tree holds no results of its own. The manager is made last because it takes pointers to bars
 * that must already exist.
 */
#include "scenes/RocSceneAsset.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "session/RocSceneManager.h"

using platform::GameObject;

void RocSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    GameObject* hud = SceneKit::MakeHud(canvas);
    SceneKit::MakeText(hud, "TitleText", "Band changes");
    GameObject* barsRoot = SceneKit::Object("Bars", hud);

    // This order must match the assignments to the manager further down, where bars[0] becomes
    // deltaGraph and bars[5] hiBetaGraph.
    const char* bandNames[6] = {"Delta", "Theta", "Alpha", "SMR", "LoBeta", "HiBeta"};
    RocSceneManager::BarPair bars[6];
    for (int b = 0; b < 6; ++b) {
        SceneKit::MakeText(barsRoot, std::string(bandNames[b]) + "Label", bandNames[b]);
        for (int ch = 0; ch < 2; ++ch) {
            GameObject* bar = SceneKit::MakeImage(barsRoot, std::string(bandNames[b]) + "Bar" + (ch == 0 ? "L" : "R"))
                                  ->gameObject();
            auto* rt = bar->GetComponent<platform::RectTransform>();
            rt->sizeDelta = {0, 30};
            // With the pivot on the left edge, a bar that is given a width grows to the right from
            // its anchored position instead of to both sides.
            rt->pivot = {0, 0.5f};
            // Rows are 90 units apart going down: band 0 sits at y 250, band 2 at 250 - 180 = 70
            // and band 5 at -200.
            rt->anchoredPosition = {ch == 0 ? -480.0f : 480.0f, 250.0f - 90.0f * static_cast<float>(b)};
            SceneKit::MakeText(bar, "PercentageStr", "(0%)");
            bars[b][static_cast<std::size_t>(ch)] = rt;
        }
    }
    SceneKit::MakeButton(hud, "MenuButton", "Menu");
    SceneKit::MakeButton(hud, "TrainReportButton", "Training report");
    SceneKit::MakeButton(hud, "MentalReportButton", "Mental-state report");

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
