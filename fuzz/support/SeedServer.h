#pragma once
// The loopback member server as a maker of seed inputs: the replies the app really gets, and the
// requests its real client sends.
#include <string>
#include <utility>
#include <vector>

#include "member-server/MemberServer.h"

namespace fuzz {

class SeedServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Started on a free loopback port with the demo account and its leaderboard peers.
    SeedServer();
    member::MemberServer& server() { return server_; }

    // The reply body of a POST of the fields (URL-encoded, or multipart); "" when none came.
    std::string Post(const std::string& path, const Fields& fields, bool multipart = false);
    // A member login of the account: the login reply's body.
    std::string Login(const std::string& userid, const std::string& password);

private:
    member::MemberServer server_;
};

}  // namespace fuzz
