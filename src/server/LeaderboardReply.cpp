/*
 * Turns a ranking server body into rank rows and the user's own rank, or into no value plus a
 * reason. Read parses the body, walks rank_list in the order received, then takes
 * page_info.user_rank. It fills a local result that is handed back only once both parts have been
 * read, so a caller sees no half-filled board.
 */
#include "server/LeaderboardReply.h"

#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"
#include "server/ServerReply.h"

using platform::Json;
using platform::JsonReader;

namespace {

// Returns std::nullopt_t so that a check in Read can fail in one return statement; a null problem
// just drops the reason.
std::nullopt_t Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<LeaderboardReply> LeaderboardReply::Read(std::string_view body, std::string* problem) {
    const std::optional<Json> reply = ServerReply::Parse(body, "leaderboard reply", problem);
    if (!reply) return std::nullopt;
    if (!reply->is_object()) return Fail(problem, "not a JSON object");
    const Json* list = JsonReader::Member(*reply, "rank_list");
    if (!list || !list->is_array()) return Fail(problem, "no rank_list array");
    LeaderboardReply out;
    out.rows.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& row = (*list)[i];
        const bool hasExp = JsonReader::Has(row, "exp_sum");
        const auto name = JsonReader::Text(row, "username");
        const auto centre = JsonReader::Text(row, "center_name");
        if (!hasExp || !name || !centre)
            return Fail(problem, "row " + std::to_string(i + 1) + " lacks exp_sum, username or center_name");
        // A sum that cannot be read keeps its row, without a level, so that one odd row never
        // empties everybody's leaderboard.
        const auto exp = JsonReader::WholeNumber64(row, "exp_sum");
        if (!exp)
            platform::Log::Warning("leaderboard reply: row " + std::to_string(i + 1) +
                                   ": exp_sum is no whole number in 64 bits; shown without a level");
        // The rank comes from the row's position, so the server's order matters: i = 0 with
        // exp_sum 1250 gives rank 1 and level 12, the remaining 50 being dropped.
        out.rows.emplace_back(static_cast<int>(i) + 1, exp ? std::optional<long long>(*exp / 100) : std::nullopt,
                              *name, *centre);
    }
    const Json* page = JsonReader::Member(*reply, "page_info");
    const auto myRank = page ? JsonReader::Text(*page, "user_rank") : std::nullopt;
    if (!myRank) return Fail(problem, "no page_info.user_rank");
    out.myRank = *myRank;
    return out;
}
