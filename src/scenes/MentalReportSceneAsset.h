#pragma once
// Scene 2: the mental-state report.
//
// Layout (names the code looks up):
//   Canvas (1920 x 1080)/HUDPanel
//     GraphBackground                      the graph (its width becomes 0.8 x the canvas width)
//       horBar x 5                         the horizontal grid lines
//     Metric                               the time markers' parent
//       VerMetric x 4                      the vertical scale labels (-20, 0, 20, 40)
//     MentalDots                           the dots' parent
//     RedSumText, YellowSumText, GreenSumText, BlueSumText   the shares of the four bands
//     MenuButton, TrainReportButton, RocButton
//   Canvas/Templates (hidden): MentalDot, VerBar/MetricText
//   MentalReportSceneManager
class MentalReportSceneAsset {
public:
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kName = "MentalReport";
    static void Build();
};
