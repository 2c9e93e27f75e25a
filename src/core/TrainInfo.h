#pragma once
// The record of the training in progress, and of the last one after it ends.
#include <array>
#include <string>
#include <vector>

#include "core/BasicObject.h"

class TrainInfo : public BasicObject {
public:
    static inline platform::Ref<TrainInfo> instance;

    std::string traSeq;
    std::string startDate;
    std::string endDate;
    std::string startEndDate;
    std::string filePath;
    std::string fileName;
    std::string trainName;
    std::string sessIdx;
    int videoNum = -1;
    std::string alpha_roc_L, alpha_roc_R, LoBeta_roc_L, LoBeta_roc_R, HiBeta_roc_L, HiBeta_roc_R;
    std::string delta_roc_L, delta_roc_R, theta_roc_L, theta_roc_R, SMR_roc_L, SMR_roc_R;
    std::string sumScoreStr;
    std::string perScoreStr;
    std::string gameScoreStr;
    std::string curProgLevelStr;
    // Kept only while mental states are collected (bUseMentalState).
    std::string mentalBuilder;
    bool bBandConnected = false;
    std::array<int, 4> itemCnt{};
    std::vector<double> mentalPoints;
    int nf_level_1 = 0, nf_level_2 = 0, nf_level_3 = 0, nf_level_4 = 0, nf_level_5 = 0;

    // Set-up step: the first record registers; a later one destroys its own object.
    void Awake() override;
    void OnDestroy() override;

    void InitTrainInfo();
    void ClearMentalPoints();
    void AddMentalPoints(double p);
    // Item kinds 1 to 4; other numbers are ignored.
    void AddItem(int itemNum);
    void StartTrain(const std::string& tName, int progLevel);
    void StopTrain();
    // The record folder under the persistent data folder.
    static std::string RecordFolder();

protected:
    std::string GetCurTimeStr(bool bIncludeDate);
};
