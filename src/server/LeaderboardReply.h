#pragma once
// The ranking server's leaderboard reply, read and checked as a whole before any of it is taken
// over: `rank_list`, an array of rows each with `exp_sum` (a whole number or an integer text),
// `username` and `center_name` (texts, or numbers read through their text form), and
// `page_info.user_rank` (a text or a number). Row i (from 0) becomes rank i + 1 at level
// exp_sum / 100, truncated toward zero; a row whose sum is no whole number in 64 bits keeps its
// place without a level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Rankinfo.h"

struct LeaderboardReply {
    std::vector<Rankinfo> rows;
    std::string myRank;

    // No value, with the reason in `problem`, when the body is not a JSON object, a row lacks a
    // key or has a name or centre that is no text, or the own rank is missing.
    static std::optional<LeaderboardReply> Read(std::string_view body, std::string* problem);
};
