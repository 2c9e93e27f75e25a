#pragma once
// A member account as the server is given it, with the training plan its login reply carries.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace member {

// The login reply's notice, `login_msg`: [length, type, number, text, link].
struct LoginNotice {
    int length = 0;
    int type = 0;  // -1 blocking box, 0 error popup, above 0 a confirmable notice
    int number = 0;
    std::string text;
    std::string link;
};

// The upload reply's `alert_msg`: [popup, type, link, text].
struct UploadAlert {
    int popup = 1;  // message popup 1 to 3
    int type = 0;   // -1: the popup's OK quits the app
    std::string link;
    std::string text;
};

struct Account {
    std::string userid;
    // The member's password. The server keeps only a salted PBKDF2 hash of its MD5 digest.
    std::string password;
    // Centre code of the XV-edition login; empty: the account has no XV login.
    std::string centerCode;
    std::string username;    // leaderboard name; empty: the user id
    std::string centerName;  // leaderboard centre name
    int protocol = 1;
    int level = 1;
    long long experience = 0;  // leaderboard sum before any stored result
    int versionUp = 0;
    std::string loginCode = "200";  // success code of its login reply: "200" or "299"
    std::string serverSet;          // `tra_order`, e.g. "8-1|12-3"; empty: no server set
    int smrlb = 0;                  // trailing server-set entries trained with protocol 8
    std::optional<LoginNotice> notice;
    std::vector<std::string> apkList;
    std::map<std::string, long long> bestScores;  // by training name
    std::optional<UploadAlert> uploadAlert;
};

// An account as the server holds it now (password never included).
struct StoredAccount {
    Account account;
    std::string sessIdx;  // session of the latest login; empty before the first
    int lang = 0;         // last language code of a protocol update
};

}  // namespace member
