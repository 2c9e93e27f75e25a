#pragma once
// The player record, kept for the run.
#include <memory>
#include <string>
#include <vector>

#include "core/Rankinfo.h"
#include "core/Singletion.h"

class PlayerInfo : public Singletion<PlayerInfo> {
public:
    int Player_trainingProtocol_Data = -1;
    bool ServerGameSet = false;
    std::string Userid;
    std::string Player_Name;
    std::string Player_Prefecture;
    std::string Player_Age;
    int Current_Lv = 0;
    int Current_Exp = 0;
    int Login_Grade = 0;
    // Replaced by a new list on each leaderboard reply; null until the first.
    std::shared_ptr<std::vector<Rankinfo>> RankList;
    std::string MyRank;
};
