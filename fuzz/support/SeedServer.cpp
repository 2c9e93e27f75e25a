/*
 * Runs the member server inside the process and talks to it over real HTTP, so that seeds are
 * replies the server itself made. The constructor has to succeed before Post or Login can be used,
 * and Login is a Post with the login form's fields.
 */
#include "SeedServer.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/crypto/Md5.h"

namespace fuzz {

SeedServer::SeedServer() {
    // Without a server there are no seeds to write, so the process ends instead of carrying on
    // with empty replies.
    if (!server_.Start() || !server_.SeedDemoAccount()) {
        std::fprintf(stderr, "the seed server does not start\n");
        std::exit(1);
    }
}

std::string SeedServer::Post(const std::string& path, const Fields& fields, bool multipart) {
    httplib::Client client("127.0.0.1", server_.Port());
    // A failed request gives a null result, which must not be dereferenced.
    auto body = [](const httplib::Result& result) { return result ? result->body : std::string(); };
    if (multipart) {
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
        return body(client.Post(path.c_str(), items));
    }
    httplib::Params params;
    for (const auto& [name, value] : fields) params.emplace(name, value);
    return body(client.Post(path.c_str(), params));
}

std::string SeedServer::Login(const std::string& userid, const std::string& password) {
    return Post(member::MemberServer::kLoginPath, {{"device", member::MemberServer::kDefaultDeviceToken},
                                                   {"h_userpass", platform::Md5::Hex(password)},
                                                   {"version", "1.0"},
                                                   {"userid", userid},
                                                   {"yn_game", "y"},
                                                   {"center_idx", ""}});
}

}  // namespace fuzz
