/*
 * Lays out the mental-state report: a graph with grid lines and scale labels, four coloured sum
 * texts, three buttons and the hidden templates for dots and bars. Only the fixed parts are placed
 * here; the manager receives the templates and the empty dot container along with the sums.
 */
#include "scenes/MentalReportSceneAsset.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "session/MentalReportSceneManager.h"

using platform::GameObject;

namespace {

// The callers use the result without a null check, so it may be called only on objects that have a
// RectTransform.
platform::RectTransform* Rect(GameObject* go) { return go->GetComponent<platform::RectTransform>(); }

}  // namespace

void MentalReportSceneAsset::Build() {
    GameObject* canvas = SceneKit::MakeCanvas();
    Rect(canvas)->sizeDelta = {1920, 1080};
    GameObject* hud = SceneKit::MakeHud(canvas);
    SceneKit::MakeText(hud, "TitleText", "Mental state");

    platform::Image* graph = SceneKit::MakeImage(hud, "GraphBackground");
    Rect(graph->gameObject())->sizeDelta = {1200, 560};
    for (int k = 0; k < 5; ++k) {
        platform::Image* bar = SceneKit::MakeImage(graph->gameObject(), "horBar");
        // The graph's 560 units of height stand for 70 scale steps, 8 per step, with the value -20
        // at the bottom edge (-280). The lines fall at -200, -120, -40, 40 and 120, which are the
        // values -10, 0, 10, 20 and 30.
        Rect(bar->gameObject())->anchoredPosition.y = -280.0f + 560.0f / 70.0f * static_cast<float>(10 + 10 * k);
    }
    GameObject* metric = SceneKit::Object("Metric", hud);
    for (int k = 0; k < 4; ++k) {
        platform::Text* label = SceneKit::MakeText(metric, "VerMetric", std::to_string(-20 + 20 * k));
        // Same scale as the lines: labels -20, 0, 20 and 40 sit at -280, -120, 40 and 200. Label 0
        // thus shares its height with the second line and label 20 with the fourth. A change to
        // the range must be made in both loops.
        Rect(label->gameObject())->anchoredPosition.y = -280.0f + 560.0f / 70.0f * static_cast<float>(20 * k);
    }
    GameObject* dots = SceneKit::Object("MentalDots", hud);

    const char* sumNames[4] = {"RedSumText", "YellowSumText", "GreenSumText", "BlueSumText"};
    platform::Text* sums[4] = {};
    for (int k = 0; k < 4; ++k) {
        sums[k] = SceneKit::MakeText(hud, sumNames[k], "0.00%");
        // The band number k picks the name, the colour and the row, and later the slot in
        // colorSums, so the order of sumNames has to match BandColor.
        sums[k]->color = MentalReportSceneManager::BandColor(k);
        Rect(sums[k]->gameObject())->anchoredPosition.y = 200.0f - 60.0f * static_cast<float>(k);
    }
    SceneKit::MakeButton(hud, "MenuButton", "Menu");
    SceneKit::MakeButton(hud, "TrainReportButton", "Training report");
    SceneKit::MakeButton(hud, "RocButton", "Band-change report");

    GameObject* templates = SceneKit::Object("Templates", canvas, false);
    GameObject* dot = SceneKit::MakeImage(templates, "MentalDot")->gameObject();
    GameObject* verBar = SceneKit::MakeImage(templates, "VerBar")->gameObject();
    Rect(verBar)->sizeDelta = {2, 12};
    SceneKit::MakeText(verBar, "MetricText");

    auto* m = SceneKit::MakeManager<MentalReportSceneManager>();
    m->canvas = Rect(canvas);
    m->mentalDotTemplate = dot;
    m->verBarTemplate = verBar;
    m->mentalDotContainer = dots;
    for (int k = 0; k < 4; ++k) m->colorSums[static_cast<std::size_t>(k)] = sums[k];
    SceneKit::BindButton(hud, "MenuButton", m, [m] { m->GotoMenu(); });
    SceneKit::BindButton(hud, "TrainReportButton", m, [m] { m->OpenTrainReport(); });
    SceneKit::BindButton(hud, "RocButton", m, [m] { m->OpenRoc(); });
}
