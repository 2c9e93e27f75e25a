#pragma once
// Scene 4: the band-change report.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel
//     Bars/<Band>Bar<L|R>/PercentageStr    twelve bars: Delta, Theta, Alpha, SMR, LoBeta, HiBeta,
//                                          channel 1 (L) and channel 2 (R)
//     MenuButton, TrainReportButton, MentalReportButton
//   RocSceneManager
class RocSceneAsset {
public:
    static constexpr int kBuildIndex = 4;
    static constexpr const char* kName = "Roc";
    static void Build();
};
