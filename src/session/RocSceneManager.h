#pragma once
// The band-change report (build index 4): for each channel a bar per frequency band whose length
// and direction show the band's final rate of change of the last training.
#include <array>

#include "platform/engine/Object.h"
#include "session/BasicSceneManager.h"

namespace platform {
class RectTransform;
}

class RocSceneManager : public BasicSceneManager {
public:
    // Scene start: shapes the twelve bars.
    void Start() override;

    // Full bar length, reached at a rate of change of 50 % either way.
    static constexpr float kFullWidth = 300.0f;
    static constexpr double kFullRoc = 50.0;

    // ---- set in the scene: element 0 channel 1 (left), element 1 channel 2 (right) ----
    using BarPair = std::array<platform::Ref<platform::RectTransform>, 2>;
    BarPair deltaGraph;
    BarPair thetaGraph;
    BarPair alphaGraph;
    BarPair smrGraph;
    BarPair loBetaGraph;
    BarPair hiBetaGraph;

private:
    // Width by the size of the change, the label "(n%)", turned and red when it fell.
    void AdjustGraph(double roc, platform::RectTransform* rt);
};
