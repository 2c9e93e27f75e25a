#pragma once
// The member server's state in its own SQLite file: accounts with their password hashes and
// sessions, each account's training plan (server set, notice, app list, upload alert), best
// scores, and every stored result with all its fields. Thread-safe; every value is bound, never
// spliced into SQL.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "member-server/Account.h"
#include "member-server/FormField.h"
#include "member-server/StoredResult.h"

struct sqlite3;

namespace member {

struct LeaderboardRow {
    std::string userid;
    std::string username;
    std::string centerName;
    long long expSum = 0;
};

class MemberStore {
public:
    // Opens (or creates) the file; an empty path keeps the state in memory.
    explicit MemberStore(const std::string& path);
    ~MemberStore();
    MemberStore(const MemberStore&) = delete;
    MemberStore& operator=(const MemberStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::string& OpenError() const { return openError_; }

    // Inserts or replaces the account (its session survives a replace).
    bool PutAccount(const Account& account);
    std::optional<StoredAccount> GetAccount(const std::string& userid) const;
    bool HasAccount(const std::string& userid) const;
    // True when the account exists and the digest matches its password.
    bool CheckDigest(const std::string& userid, const std::string& digest) const;
    // Opens a new session for the account and returns its `sess_idx`.
    std::string StartSession(const std::string& userid);
    bool UpdateProtocol(const std::string& userid, int protocol, int level, int lang);
    // Keeps the higher of the stored and the given score; returns the best score now.
    long long RaiseBestScore(const std::string& userid, const std::string& trainName,
                             long long score);
    long long BestScore(const std::string& userid, const std::string& trainName) const;

    // Stores a result with all its fields in order; returns its id (0 on failure). A result whose
    // `tra_seq` the user has stored already is not stored again: the stored one's id is returned.
    long long AddResult(const std::string& userid, const std::string& sessIdx,
                        long long experience, const std::vector<FormField>& fields);
    std::vector<StoredResult> Results() const;

    // Every account with its leaderboard sum (experience plus its results), highest first, ties
    // by user id.
    std::vector<LeaderboardRow> Ranking() const;

private:
    bool Exec(const char* sql);

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string openError_;
};

}  // namespace member
