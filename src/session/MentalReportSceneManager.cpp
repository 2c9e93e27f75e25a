/*
 * Plots the recorded mental-state values once, when the scene starts. Start looks up two scene
 * objects by name and hands over to DrawGraph, which settles the graph's width first, because the
 * scale from seconds to x, the bars and the labels are all derived from it. A single pass over the
 * values then places the dots and time markers and counts the bands, and the counts end as
 * percentage labels. Without the background nothing is drawn; other absent scene parts cost just
 * their own piece.
 */
#include "session/MentalReportSceneManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Log;
using platform::RectTransform;

namespace {

// Adds the component where it is lacking, so callers that hold an object use the result without a
// null check.
RectTransform* RectOf(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

// A shown copy of a template under a parent.
GameObject* MakeFrom(GameObject* tmpl, GameObject* parent) {
    // The template is dereferenced unchecked, so callers test template and parent before they come
    // here.
    GameObject* copy = GameObject::Instantiate(*tmpl, parent, false);
    copy->SetActive(true);
    return copy;
}

}  // namespace

// The bounds are exclusive: 19.9 is band 1, 20 is band 2. The result indexes colorSumCnt and must
// stay within 0..3. NaN would fail each comparison and land in band 3, which is why DrawGraph
// drops non-finite values beforehand.
int MentalReportSceneManager::MentalBand(double value) {
    if (value < 0) return 0;
    if (value < 20) return 1;
    if (value < 40) return 2;
    return 3;
}

platform::Color MentalReportSceneManager::BandColor(int band) {
    switch (band) {
        case 0: return platform::Color::FromBytes(255, 0, 0);
        case 1: return platform::Color::FromBytes(255, 235, 4);
        case 2: return platform::Color::FromBytes(0, 255, 0);
        default: return platform::Color::FromBytes(0, 0, 255);
    }
}

// Longer trainings get wider steps so that the labels do not crowd: 1199 seconds at 60 give 19
// markers, 1200 seconds at 120 give 10. From 3600 on the step stays at 240 and the number of
// markers grows with the length.
int MentalReportSceneManager::MarkerInterval(int seconds) {
    if (seconds < 1200) return 60;
    if (seconds < 2400) return 120;
    if (seconds < 3600) return 180;
    return 240;
}

void MentalReportSceneManager::Start() {
    if (!BaseInit()) return;
    // A found object replaces the reference set in the scene; if the name is not found, that
    // reference stays in use.
    if (GameObject* bg = GameObject::Find("GraphBackground")) graphBG = bg->GetComponent<platform::Image>();
    if (GameObject* metric = GameObject::Find("Metric")) metricContainer = metric;
    DrawGraph();
}

void MentalReportSceneManager::DrawGraph() {
    platform::Image* bg = graphBG.get();
    if (!bg) {
        Log::Warning("mental-state report: no graph background; nothing is drawn");
        return;
    }
    const int T = iActualTrainSec;
    RectTransform* bgRect = RectOf(bg->gameObject());
    canvasWidth = canvas ? canvas->sizeDelta.x : 0.0f;
    // The width has to be set before c is read below. A canvas 1000 wide gives a graph 800 wide.
    if (!canvas) Log::Warning("mental-state report: no canvas; the graph keeps its own width");
    else bgRect->sizeDelta.x = 0.8f * canvasWidth;
    const float c = bgRect->sizeDelta.x;
    const float d = bgRect->sizeDelta.y;
    // Without a trained second there is nothing to spread over the width.
    secUnitWidth = T > 0 ? c / static_cast<float>(T) : 0.0f;

    bg->gameObject()->ForEachInTree([&](GameObject* g) {
        if (g->name == "horBar") RectOf(g)->sizeDelta.x = c - 2;
    });
    if (GameObject* metric = metricContainer.get()) {
        metric->ForEachInTree([&](GameObject* g) {
            // Positions count from the middle of the graph, so -c / 2 is its left edge; at a width
            // of 800 this gives -360.
            if (g->name == "VerMetric") RectOf(g)->anchoredPosition.x = -c / 2 + 40;
        });
    }

    // A named empty list, so that the reference below has something to bind to for the whole
    // function when there is no training record.
    const std::vector<double> none;
    const TrainInfo* info = TrainInfo::instance.get();
    const std::vector<double>& points = info ? info->mentalPoints : none;
    if (T <= 0 && !points.empty())
        Log::Warning("mental-state report: values without trained seconds; no dot is drawn");
    if (T <= 0) Log::Info("mental-state report: no trained second to show");

    GameObject* dotTemplate = mentalDotTemplate.get();
    GameObject* dotParent = mentalDotContainer.get();
    GameObject* barTemplate = verBarTemplate.get();
    GameObject* barParent = metricContainer.get();
    if (T > 0 && !points.empty() && (!dotTemplate || !dotParent))
        Log::Warning("mental-state report: no dot template or container; the dots are not drawn");
    const int interval = MarkerInterval(T);
    // Dots are 16 units at a screen height of 768 and scale with it: 32 at 1536.
    const float dotSize = 16.0f * static_cast<float>(platform::Screen::height()) / 768.0f;

    for (std::size_t n = 0; T > 0 && n < points.size(); ++n) {
        // Entry n holds second n + 1, so the last second falls on the right edge and not one step
        // short of it.
        const int i = static_cast<int>(n) + 1;
        const double g = points[n];
        // Skipped before the band count, so such a second adds to no share although the shares are
        // still divided by all T seconds.
        if (!std::isfinite(g)) {
            Log::Warning("mental-state report: second " + std::to_string(i) + " has no value; skipped");
            continue;
        }
        const int band = MentalBand(g);
        // Counted before the template check, so the shares come out the same when no dot can be
        // drawn.
        colorSumCnt[static_cast<std::size_t>(band)] += 1;
        const float x = secUnitWidth * static_cast<float>(i) - c / 2;
        if (dotTemplate && dotParent) {
            GameObject* dot = MakeFrom(dotTemplate, dotParent);
            RectTransform* rt = RectOf(dot);
            // The 70 units from -20 to 50 are spread over the height d. With d = 350 a unit is 5
            // high: -20 lands at -175, 15 at 0 and 50 at 175.
            rt->anchoredPosition = {x, static_cast<float>(d / 70.0 * (g + 20.0) - d / 2.0)};
            rt->sizeDelta = {dotSize, dotSize};
            if (auto* image = dot->GetComponent<platform::Image>()) image->color = BandColor(band);
        }
        if (i >= 2 && i % interval == 0 && barTemplate && barParent) {
            GameObject* marker = MakeFrom(barTemplate, barParent);
            RectOf(marker)->anchoredPosition = {x, -26.2f};
            marker->transform().localScale = {1, 1, 1};
            if (GameObject* label = BasicObject::getChildObject(marker, "MetricText"))
                if (auto* text = label->GetComponent<platform::Text>()) text->SetText(std::to_string(i));
            // A marker on the very last second keeps its label but hides its line, which would lie
            // on the graph's right edge.
            if (i == T)
                if (auto* image = marker->GetComponent<platform::Image>()) image->SetEnabled(false);
        }
    }

    for (std::size_t k = 0; k < colorSums.size(); ++k) {
        platform::Text* label = colorSums[k].get();
        if (!label) continue;
        // The counts are doubles, so the division keeps its fraction: 150 of 600 seconds give 25
        // percent. With T at 0 the share is 0 and not a division by zero.
        const double share = T > 0 ? colorSumCnt[k] / T * 100.0 : 0.0;
        label->SetText(NumberFormat::N2(share) + "%");
        RectOf(label->gameObject())->anchoredPosition.x = c / 2;
    }
}
