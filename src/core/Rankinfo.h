#pragma once
// One leaderboard row. The level comes from a sum that may outgrow 32 bits; a row whose sum
// could not be read keeps its place without a level.
#include <optional>
#include <string>

struct Rankinfo {
    int Rank = 0;
    std::optional<long long> Lv = 0;
    std::string Name;
    std::string PrefectureName;

    Rankinfo() = default;
    Rankinfo(int rank, std::optional<long long> lv, std::string name, std::string prefectureName)
        : Rank(rank), Lv(lv), Name(std::move(name)), PrefectureName(std::move(prefectureName)) {}
    bool operator==(const Rankinfo&) const = default;
};
