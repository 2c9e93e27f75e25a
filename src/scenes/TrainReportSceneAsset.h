#pragma once
// Scene 3: the training report.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel
//     ProtocolText, TrainLevelText, TotalScoreText, PercentScoreText, GameScoreText, TrainTimeText
//     ServerReportButton                  the user's report from the member server
//     MenuButton, MentalReportButton, RocButton
//   TrainReportSceneManager
class TrainReportSceneAsset {
public:
    static constexpr int kBuildIndex = 3;
    static constexpr const char* kName = "TrainReport";
    static void Build();
};
