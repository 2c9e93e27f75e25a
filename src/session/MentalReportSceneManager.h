#pragma once
// The mental-state report (build index 2): one dot per trained second of the last training at
// the height of that second's mental state (-20 at the bottom edge, 50 at the top), coloured by
// band, time markers along the bottom, and the share of seconds in each band.
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "session/BasicSceneManager.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class MentalReportSceneManager : public BasicSceneManager {
public:
    // Scene start: draws the graph.
    void Start() override;

    // Band of a mental-state value: 0 below 0, 1 below 20, 2 below 40, 3 from 40 on.
    static int MentalBand(double value);
    static platform::Color BandColor(int band);
    // Seconds between time markers for a training of `seconds`.
    static int MarkerInterval(int seconds);

    // ---- set in the scene (graphBG and metricContainer are found by name at the start) ----
    platform::Ref<platform::Image> graphBG;
    // The rect of the scene's canvas, whose width sizes the graph.
    platform::Ref<platform::RectTransform> canvas;
    platform::Ref<platform::GameObject> mentalDotTemplate;
    platform::Ref<platform::GameObject> verBarTemplate;
    platform::Ref<platform::GameObject> mentalDotContainer;
    platform::Ref<platform::GameObject> metricContainer;
    float canvasWidth = 0;
    float secUnitWidth = 0;
    std::array<platform::Ref<platform::Text>, 4> colorSums;
    std::array<double, 4> colorSumCnt{0, 0, 0, 0};

private:
    void DrawGraph();
};
