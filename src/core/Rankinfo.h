/*
 * Holds one row as a plain value; two rows are equal when all four fields match.
 */
#pragma once
// One leaderboard row.
#include <string>

struct Rankinfo {
    int Rank = 0;
    int Lv = 0;
    std::string Name;
    std::string PrefectureName;

    Rankinfo() = default;
    // Takes the texts by value and moves them in, which spares temporaries a copy.
    Rankinfo(int rank, int lv, std::string name, std::string prefectureName)
        : Rank(rank), Lv(lv), Name(std::move(name)), PrefectureName(std::move(prefectureName)) {}
    bool operator==(const Rankinfo&) const = default;
};
