// Leaderboard replies through the server client's own reply handler. A reply the reader refuses
// leaves the player record's rows and own rank as they were and raises no event; a readable one
// replaces both with exactly its own, within the list bound, and raises the event once.
//
// Input: the reply body.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SeedServer.h"
#include "core/PlayerInfo.h"
#include "core/Rankinfo.h"
#include "platform/engine/GameObject.h"
#include "platform/net/HttpResponse.h"
#include "server/LeaderboardReply.h"
#include "server/ServerConnectManager.h"
#include "server/ServerReply.h"

namespace {

// The using-declaration makes the inherited handler callable on a Client from outside, so the
// harness hands it a response directly and no request has to be sent.
class Client : public ServerConnectManager {
public:
    using ServerConnectManager::OnLeaderBoardResponse;
};

}  // namespace

// The handler runs first, then LeaderboardReply::Read parses the same body again to tell what the
// handler should have left behind. The checks therefore compare handler with reader; only the
// bound and the rank order test the reader's own result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FreshApp();
    auto* client = platform::GameObject::Create("ServerConnectManager")->AddComponent<Client>();
    int events = 0;
    ServerConnectManager::_LeaderBoard_Response_evt.Subscribe([&events] { ++events; });
    PlayerInfo* player = PlayerInfo::Instance();
    const std::vector<Rankinfo> earlierRows{{1, 4, "Earlier", "Centre"}};
    // The player shares this vector while earlierRows stays a separate copy, so an edit in place
    // shows up as well as a swapped list.
    const auto earlier = std::make_shared<std::vector<Rankinfo>>(earlierRows);
    player->RankList = earlier;
    player->MyRank = "earlier";

    client->OnLeaderBoardResponse(platform::HttpResponse{200, body, ""});

    const auto reply = LeaderboardReply::Read(body, nullptr);
    if (!reply) {
        // Pointer equality catches a replaced list, even one with equal rows; the content
        // comparison catches changes made through the shared pointer.
        NT_FUZZ_CHECK(player->RankList == earlier && *earlier == earlierRows,
                      "an unreadable leaderboard reply changed the rows");
        NT_FUZZ_CHECK(player->MyRank == "earlier", "an unreadable leaderboard reply changed the own rank");
        NT_FUZZ_CHECK(events == 0, "an unreadable leaderboard reply raised the event");
        return 0;
    }
    NT_FUZZ_CHECK(reply->rows.size() <= ServerReply::kMaxListEntries, "the rows are not bounded");
    // The null test comes first because the list is dereferenced; a readable reply without rows
    // must still leave an empty list, not null.
    NT_FUZZ_CHECK(player->RankList && *player->RankList == reply->rows, "the rows are not the reply's");
    NT_FUZZ_CHECK(player->MyRank == reply->myRank, "the own rank is not the reply's");
    NT_FUZZ_CHECK(events == 1, "a readable leaderboard reply raised the event other than once");
    // Ranks run from 1 without gaps or repeats: the row at index 0 has rank 1, the row at index 2
    // rank 3.
    for (std::size_t i = 0; i < reply->rows.size(); ++i)
        NT_FUZZ_CHECK(reply->rows[i].Rank == static_cast<int>(i) + 1, "a row's rank is not its place");
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    SeedServer seed;
    seeds.Add("demo-page", seed.Post(member::MemberServer::kLeaderboardPath,
                                     {{"page", "1"}, {"scale", "20"}, {"userid", "demo"}, {"sort", "score||DESC"}}));
    seeds.Add("unknown-user", seed.Post(member::MemberServer::kLeaderboardPath,
                                        {{"page", "2"}, {"scale", "2"}, {"userid", "nobody"}, {"sort", "score||DESC"}}));
    // Mixes numbers and texts for the same fields, with a negative sum and empty names.
    seeds.Add("numbers-and-texts",
              R"({"rank_list":[{"exp_sum":250,"username":"A","center_name":"C1"},{"exp_sum":"99","username":"B","center_name":7},)"
              R"({"exp_sum":-250,"username":"","center_name":""}],"page_info":{"user_rank":12}})");
    // No rows, and an own rank given as text where the seed before gives a number.
    seeds.Add("empty", R"({"rank_list":[],"page_info":{"user_rank":"0"}})");
}
