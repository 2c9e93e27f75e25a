/*
 * Builds the mental-state report's screen and hands its objects to MentalReportSceneManager. The
 * stripes, grid lines and scale labels share one mapping from value to height, so a new value
 * range has to reach the unit, the band edges and the offsets of 20 alike. No results are drawn
 * here: the dot and the time marker are only hidden templates, and the shares start at 0.00%. The
 * manager is made last, when the objects it is given exist.
 */
#include "scenes/MentalReportSceneAsset.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "session/MentalReportSceneManager.h"

using platform::GameObject;

namespace {

platform::RectTransform* Rect(GameObject* go) { return go->GetComponent<platform::RectTransform>(); }

}  // namespace

void MentalReportSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    Rect(canvas)->sizeDelta = {1920, 1080};
    GameObject* hud = SceneKit::MakeHud(canvas);
    hud->GetComponent<platform::Image>()->color = SceneKit::kScreenColour;
    SceneKit::Place(SceneKit::MakeText(hud, "TitleText", "Mental state")->gameObject(), {0, 470}, {900, 60});

    // The graph: -20 at its bottom edge, 50 at its top (d / 70 per unit), the four bands as
    // stripes of their colours behind the grid lines, dots and time markers.
    constexpr float kGraphY = 20.0f, kHeight = 560.0f, kUnit = kHeight / 70.0f;
    platform::Image* graph = SceneKit::MakeImage(hud, "GraphBackground");
    graph->color = platform::Color(0.07f, 0.09f, 0.12f);
    SceneKit::Place(graph->gameObject(), {0, kGraphY}, {1200, kHeight});
    const float bandEdges[5] = {-20, 0, 20, 40, 50};
    for (int k = 0; k < 4; ++k) {
        platform::Image* stripe = SceneKit::MakeImage(graph->gameObject(), "BandStripe");
        platform::Color c = MentalReportSceneManager::BandColor(k);
        // The colour is a local copy, so this low alpha does not reach the share texts, which ask
        // BandColor again.
        c.a = 0.16f;
        stripe->color = c;
        stripe->raycastTarget = false;
        auto* rt = Rect(stripe->gameObject());
        // Anchored to both sides with no extra width, a stripe follows the graph when its width
        // changes; its height stays fixed.
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {1, 0.5f};
        rt->sizeDelta = {0, kUnit * (bandEdges[k + 1] - bandEdges[k])};
        // Adding 20 turns a value into a distance from the bottom edge; taking off half the height
        // makes it relative to the middle. With kUnit = 560 / 70 = 8, band 0 (-20 to 0) lies at 8
        // * 10 - 280 = -200, and band 3 (40 to 50) at 8 * 65 - 280 = 240.
        rt->anchoredPosition.y = kUnit * ((bandEdges[k] + bandEdges[k + 1]) / 2 + 20) - kHeight / 2;
    }
    for (int k = 0; k < 5; ++k) {
        platform::Image* bar = SceneKit::MakeImage(graph->gameObject(), "horBar");
        bar->color = platform::Color(0.45f, 0.47f, 0.52f);
        // 10 + 10 * k is the value plus 20: the lines mark -10, 0, 10, 20 and 30.
        SceneKit::Place(bar->gameObject(), {0, -kHeight / 2 + kUnit * static_cast<float>(10 + 10 * k)}, {1200, 2});
    }
    // The scale on the left and the time markers under the graph.
    GameObject* metric = SceneKit::Object("Metric", hud);
    // The origin is the graph's bottom edge (20 - 280 = -260), so a label's y is kUnit times its
    // distance from -20: 0, 160, 320, 480.
    SceneKit::Place(metric, {0, kGraphY - kHeight / 2}, {1200, 60});
    for (int k = 0; k < 4; ++k) {
        platform::Text* label = SceneKit::MakeText(metric, "VerMetric", std::to_string(-20 + 20 * k));
        SceneKit::Place(label->gameObject(), {0, kUnit * static_cast<float>(20 * k)}, {80, 40});
        label->fontSize = 24;
    }
    GameObject* dots = SceneKit::Object("MentalDots", hud);
    SceneKit::Place(dots, {0, kGraphY}, {1200, kHeight});

    // The bands' shares at the graph's right edge.
    const char* sumNames[4] = {"RedSumText", "YellowSumText", "GreenSumText", "BlueSumText"};
    platform::Text* sums[4] = {};
    for (int k = 0; k < 4; ++k) {
        sums[k] = SceneKit::MakeText(hud, sumNames[k], "0.00%");
        sums[k]->color = MentalReportSceneManager::BandColor(k);
        SceneKit::Place(sums[k]->gameObject(), {0, 200.0f - 60.0f * static_cast<float>(k)}, {170, 50});
        // With the pivot on its left edge, the text's x is where it begins.
        Rect(sums[k]->gameObject())->pivot = {0, 0.5f};
    }
    const char* buttons[3][2] = {{"MenuButton", "Menu"}, {"TrainReportButton", "Training report"},
                                 {"RocButton", "Band-change report"}};
    for (int i = 0; i < 3; ++i)
        SceneKit::Place(SceneKit::MakeButton(hud, buttons[i][0], buttons[i][1])->gameObject(),
                        {-400.0f + 400.0f * static_cast<float>(i), -450}, {340, 72});

    GameObject* templates = SceneKit::Object("Templates", canvas, false);
    GameObject* dot = SceneKit::MakeImage(templates, "MentalDot")->gameObject();
    GameObject* verBar = SceneKit::MakeImage(templates, "VerBar")->gameObject();
    Rect(verBar)->sizeDelta = {2, 12};
    SceneKit::Place(SceneKit::MakeText(verBar, "MetricText")->gameObject(), {0, -24}, {120, 36});
    verBar->GetChild(0)->GetComponent<platform::Text>()->fontSize = 24;

    auto* m = SceneKit::MakeManager<MentalReportSceneManager>();
    m->canvas = Rect(canvas);
    m->mentalDotTemplate = dot;
    m->verBarTemplate = verBar;
    m->mentalDotContainer = dots;
    // Slot k keeps the order of sumNames and BandColor: red, yellow, green, blue.
    for (int k = 0; k < 4; ++k) m->colorSums[static_cast<std::size_t>(k)] = sums[k];
    SceneKit::BindButton(hud, "MenuButton", m, [m] { m->GotoMenu(); });
    SceneKit::BindButton(hud, "TrainReportButton", m, [m] { m->OpenTrainReport(); });
    SceneKit::BindButton(hud, "RocButton", m, [m] { m->OpenRoc(); });
}
