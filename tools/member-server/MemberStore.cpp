#include "member-server/MemberStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "member-server/PasswordDigest.h"
#include "platform/engine/Log.h"

namespace member {
namespace {

using nlohmann::json;

// Runs at every open, so each table is created only if it is absent; a changed column here does
// not reach a file that already has the table. Deleting an account takes its trainings and
// best_scores rows with it, while results has no reference to accounts and keeps its rows.
// AUTOINCREMENT ids start at 1, which leaves 0 free as AddResult's failure value.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  userid TEXT PRIMARY KEY,
  pass_hash TEXT NOT NULL,
  center_code TEXT NOT NULL DEFAULT '',
  username TEXT NOT NULL DEFAULT '',
  center_name TEXT NOT NULL DEFAULT '',
  protocol INTEGER NOT NULL DEFAULT 1,
  level INTEGER NOT NULL DEFAULT 1,
  experience INTEGER NOT NULL DEFAULT 0,
  version_up INTEGER NOT NULL DEFAULT 0,
  login_code TEXT NOT NULL DEFAULT '200',
  lang INTEGER NOT NULL DEFAULT 0,
  sess_idx TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS trainings(
  userid TEXT PRIMARY KEY REFERENCES accounts(userid) ON DELETE CASCADE,
  tra_order TEXT NOT NULL DEFAULT '',
  smrlb INTEGER NOT NULL DEFAULT 0,
  notice TEXT,
  apk_list TEXT NOT NULL DEFAULT '[]',
  upload_alert TEXT);
CREATE TABLE IF NOT EXISTS best_scores(
  userid TEXT NOT NULL REFERENCES accounts(userid) ON DELETE CASCADE,
  train_name TEXT NOT NULL,
  score INTEGER NOT NULL,
  PRIMARY KEY(userid, train_name));
CREATE TABLE IF NOT EXISTS results(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  userid TEXT NOT NULL,
  sess_idx TEXT NOT NULL,
  experience INTEGER NOT NULL DEFAULT 0,
  received TEXT NOT NULL DEFAULT (datetime('now')));
CREATE TABLE IF NOT EXISTS result_fields(
  result_id INTEGER NOT NULL REFERENCES results(id) ON DELETE CASCADE,
  ord INTEGER NOT NULL,
  name TEXT NOT NULL,
  value BLOB NOT NULL,
  is_file INTEGER NOT NULL,
  file_name TEXT NOT NULL,
  content_type TEXT NOT NULL,
  PRIMARY KEY(result_id, ord));
)sql";

// One prepared statement; binds by position from 1.
class Statement {
public:
    // A failed prepare is logged and leaves stmt_ null. The binds then do nothing and Step returns
    // SQLITE_ERROR, so callers can chain binds and check only the final result. Only the first
    // statement of the text is compiled, which is why the schema goes through Exec instead.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            platform::Log::Error(std::string("member store: cannot prepare: ") +
                                 sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary such as the
        // result of dump() can be bound even though it is gone before Step.
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes) {
        // Binding as a blob keeps the bytes as they are, zeros included. An empty string still has
        // a non-null data pointer, so it is stored as a zero-length blob and satisfies NOT NULL.
        if (stmt_) sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                     SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& BindNull(int index) {
        if (stmt_) sqlite3_bind_null(stmt_, index);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() {
        if (!stmt_) return SQLITE_ERROR;
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            platform::Log::Error(std::string("member store: ") + sqlite3_errmsg(db_));
        }
        return rc;
    }
    // True only for a statement that ran to its end. A query that yields a row gives SQLITE_ROW
    // and so counts as false; use Step for those.
    bool Run() { return Step() == SQLITE_DONE; }
    std::string Text(int column) const {
        // Reads text and blobs alike by pointer and length, so embedded zeros survive. The pointer
        // is fetched before the size, the order SQLite asks for, and the bytes are copied because
        // the next Step invalidates them. NULL and zero-length values both come back as an empty
        // string; use IsNull to tell a NULL apart.
        const auto* data = sqlite3_column_blob(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string();
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Wide enough that no sum of 64-bit values kept in one file can overflow it.
__extension__ typedef __int128 WideSum;

// The element order is the storage format: GetAccount reads the notice back by position, 0 to 4,
// so both places must change together. The same holds for AlertJson with positions 0 to 3.
json NoticeJson(const LoginNotice& n) {
    return json::array({n.length, n.type, n.number, n.text, n.link});
}
json AlertJson(const UploadAlert& a) { return json::array({a.popup, a.type, a.link, a.text}); }

}  // namespace

MemberStore::MemberStore(const std::string& path) {
    const std::string file = path.empty() ? ":memory:" : path;
    // The file holds centre codes and live sessions: readable by its owner only (SQLite gives its
    // journal the same mode), also when an older run left it open to others.
    if (!path.empty()) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
            ::fchmod(fd, st.st_mode & 0700);
        if (fd >= 0) ::close(fd);
    }
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        openError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        platform::Log::Error("member store: cannot open " + file + ": " + openError_);
        return;
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!Exec("PRAGMA foreign_keys = ON") || !Exec(kSchema)) {
        openError_ = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        platform::Log::Error("member store: cannot set up " + file + ": " + openError_);
    }
}

// sqlite3_close refuses while statements are still open; the Statement objects are locals of the
// methods, so none outlives its call. Closing a null handle does nothing.
MemberStore::~MemberStore() { sqlite3_close(db_); }

// Runs fixed SQL without parameters and may hold several statements, as kSchema does. It takes no
// lock itself: the methods call it with mutex_ held, the constructor before the object is shared.
bool MemberStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        platform::Log::Error(std::string("member store: ") + (message ? message : "error"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool MemberStore::PutAccount(const Account& a) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_ || a.userid.empty()) return false;
    // The stored value is a salted hash of the password's MD5 hex text, so CheckDigest must be
    // given that same hex text. Hashing can throw, and doing it before BEGIN means no transaction
    // is left open then.
    const std::string hash = PasswordDigest::Protect(PasswordDigest::Md5Hex(a.password));
    Exec("BEGIN IMMEDIATE");
    // An upsert keeps the existing row, so sess_idx and lang, which are not in the list, stay as
    // they are. INSERT OR REPLACE would delete the row first, ending the session and cascading
    // into the other tables. The numbered parameters let both halves share one set of binds.
    bool ok = Statement(db_, R"sql(
        INSERT INTO accounts(userid, pass_hash, center_code, username, center_name, protocol,
                             level, experience, version_up, login_code)
        VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)
        ON CONFLICT(userid) DO UPDATE SET pass_hash = ?2, center_code = ?3, username = ?4,
          center_name = ?5, protocol = ?6, level = ?7, experience = ?8, version_up = ?9,
          login_code = ?10)sql")
                  .Bind(1, a.userid)
                  .Bind(2, hash)
                  .Bind(3, a.centerCode)
                  .Bind(4, a.username)
                  .Bind(5, a.centerName)
                  .Bind(6, static_cast<long long>(a.protocol))
                  .Bind(7, static_cast<long long>(a.level))
                  .Bind(8, a.experience)
                  .Bind(9, static_cast<long long>(a.versionUp))
                  .Bind(10, a.loginCode)
                  .Run();
    if (ok) {
        // Replacing the whole row is fine here because no table refers to trainings. A missing
        // notice or alert is stored as NULL, which GetAccount turns back into an unset optional.
        Statement plan(db_, R"sql(
            INSERT OR REPLACE INTO trainings(userid, tra_order, smrlb, notice, apk_list,
                                             upload_alert)
            VALUES(?1, ?2, ?3, ?4, ?5, ?6))sql");
        plan.Bind(1, a.userid).Bind(2, a.serverSet).Bind(3, static_cast<long long>(a.smrlb));
        if (a.notice) plan.Bind(4, NoticeJson(*a.notice).dump()); else plan.BindNull(4);
        plan.Bind(5, json(a.apkList).dump());
        if (a.uploadAlert) plan.Bind(6, AlertJson(*a.uploadAlert).dump()); else plan.BindNull(6);
        ok = plan.Run();
    }
    // The given scores replace the old set. With {A: 50} stored and {B: 70} given, only B remains.
    // Once a step fails, ok short-circuits the later ones and the rollback restores A.
    ok = ok && Statement(db_, "DELETE FROM best_scores WHERE userid = ?1").Bind(1, a.userid).Run();
    for (const auto& [name, score] : a.bestScores) {
        ok = ok && Statement(db_, "INSERT INTO best_scores(userid, train_name, score) "
                                  "VALUES(?1, ?2, ?3)")
                       .Bind(1, a.userid)
                       .Bind(2, name)
                       .Bind(3, score)
                       .Run();
    }
    Exec(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

std::optional<StoredAccount> MemberStore::GetAccount(const std::string& userid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return std::nullopt;
    // The left join still finds an account that has no trainings row; its plan columns are then
    // NULL and read as empty text, 0 or unset. The column numbers below follow this select list.
    // The password hash is not selected, so the returned account carries no password.
    Statement q(db_, R"sql(
        SELECT a.userid, a.center_code, a.username, a.center_name, a.protocol, a.level,
               a.experience, a.version_up, a.login_code, a.lang, a.sess_idx,
               t.tra_order, t.smrlb, t.notice, t.apk_list, t.upload_alert
        FROM accounts a LEFT JOIN trainings t ON t.userid = a.userid WHERE a.userid = ?1)sql");
    q.Bind(1, userid);
    if (q.Step() != SQLITE_ROW) return std::nullopt;
    StoredAccount out;
    Account& a = out.account;
    a.userid = q.Text(0);
    a.centerCode = q.Text(1);
    a.username = q.Text(2);
    a.centerName = q.Text(3);
    a.protocol = static_cast<int>(q.Int(4));
    a.level = static_cast<int>(q.Int(5));
    a.experience = q.Int(6);
    a.versionUp = static_cast<int>(q.Int(7));
    a.loginCode = q.Text(8);
    out.lang = static_cast<int>(q.Int(9));
    out.sessIdx = q.Text(10);
    a.serverSet = q.Text(11);
    a.smrlb = static_cast<int>(q.Int(12));
    // The JSON columns are written only by PutAccount; a damaged one is logged and left out.
    try {
        // Both a parse error and a missing or mistyped element throw a json::exception. The
        // columns are read in turn, so a damaged notice also leaves the app list and upload alert
        // unset, while the fields read above are kept.
        if (!q.IsNull(13)) {
            const json n = json::parse(q.Text(13));
            a.notice = LoginNotice{n.at(0).get<int>(), n.at(1).get<int>(), n.at(2).get<int>(),
                                   n.at(3).get<std::string>(), n.at(4).get<std::string>()};
        }
        if (!q.IsNull(14)) a.apkList = json::parse(q.Text(14)).get<std::vector<std::string>>();
        if (!q.IsNull(15)) {
            const json u = json::parse(q.Text(15));
            a.uploadAlert = UploadAlert{u.at(0).get<int>(), u.at(1).get<int>(),
                                        u.at(2).get<std::string>(), u.at(3).get<std::string>()};
        }
    } catch (const json::exception&) {
        platform::Log::Error("member store: damaged training plan of an account");
    }
    Statement scores(db_, "SELECT train_name, score FROM best_scores WHERE userid = ?1");
    scores.Bind(1, userid);
    while (scores.Step() == SQLITE_ROW) a.bestScores[scores.Text(0)] = scores.Int(1);
    return out;
}

bool MemberStore::HasAccount(const std::string& userid) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return false;
    Statement q(db_, "SELECT 1 FROM accounts WHERE userid = ?1");
    q.Bind(1, userid);
    return q.Step() == SQLITE_ROW;
}

bool MemberStore::CheckDigest(const std::string& userid, const std::string& digest) const {
    std::string stored;
    {
        // The lock covers only the lookup. The key derivation in Matches is slow by design and
        // runs on the copied hash after the lock is released, so it does not hold up other
        // callers.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!db_) return false;
        Statement q(db_, "SELECT pass_hash FROM accounts WHERE userid = ?1");
        q.Bind(1, userid);
        if (q.Step() != SQLITE_ROW) return false;
        stored = q.Text(0);
    }
    return PasswordDigest::Matches(digest, stored);
}

std::string MemberStore::StartSession(const std::string& userid) {
    // 12 random bytes give a 24-character id. It overwrites the previous one, so an account has
    // one current session at a time.
    const std::string session = PasswordDigest::RandomHex(12);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return {};
    Statement q(db_, "UPDATE accounts SET sess_idx = ?2 WHERE userid = ?1");
    // An unknown user id is not an SQL error: the update succeeds with 0 rows changed, and the
    // empty string reports that.
    if (!q.Bind(1, userid).Bind(2, session).Run() || sqlite3_changes(db_) != 1) return {};
    return session;
}

bool MemberStore::UpdateProtocol(const std::string& userid, int protocol, int level, int lang) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return false;
    Statement q(db_, "UPDATE accounts SET protocol = ?2, level = ?3, lang = ?4 WHERE userid = ?1");
    q.Bind(1, userid)
        .Bind(2, static_cast<long long>(protocol))
        .Bind(3, static_cast<long long>(level))
        .Bind(4, static_cast<long long>(lang));
    // SQLite counts matched rows even if the values stay the same, so repeating an update still
    // returns true; false means an unknown account or a failed statement.
    return q.Run() && sqlite3_changes(db_) == 1;
}

long long MemberStore::RaiseBestScore(const std::string& userid, const std::string& trainName,
                                      long long score) {
    {
        // This scope releases the lock before BestScore takes it again; mutex_ is not recursive,
        // so holding it across that call would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!db_) return score;
        // A first score is inserted, a later one is compared with the stored row: 80 stored and 70
        // given keeps 80, while 95 given stores 95. For an unknown account the foreign key rejects
        // the insert and the method returns 0.
        Statement(db_, R"sql(
            INSERT INTO best_scores(userid, train_name, score) VALUES(?1, ?2, ?3)
            ON CONFLICT(userid, train_name) DO UPDATE SET score = max(score, ?3))sql")
            .Bind(1, userid)
            .Bind(2, trainName)
            .Bind(3, score)
            .Run();
    }
    return BestScore(userid, trainName);
}

long long MemberStore::BestScore(const std::string& userid, const std::string& trainName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return 0;
    Statement q(db_, "SELECT score FROM best_scores WHERE userid = ?1 AND train_name = ?2");
    q.Bind(1, userid).Bind(2, trainName);
    // A score that was never stored reads as 0, the same as a stored 0.
    return q.Step() == SQLITE_ROW ? q.Int(0) : 0;
}

long long MemberStore::AddResult(const std::string& userid, const std::string& sessIdx,
                                 long long experience, const std::vector<FormField>& fields) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!db_) return 0;
    // A training sent again (its answer was lost on the way) comes with the same tra_seq: it is
    // kept once, as first received (a resend may carry a second more of the closing tick).
    std::string traSeq;
    for (const auto& field : fields)
        if (field.name == "tra_seq" && !field.isFile) traSeq = field.value;
    if (!traSeq.empty()) {
        Statement known(db_, R"sql(
            SELECT r.id FROM results r JOIN result_fields f ON f.result_id = r.id
            WHERE r.userid = ?1 AND f.name = 'tra_seq' AND f.is_file = 0 AND f.value = CAST(?2 AS BLOB)
            ORDER BY r.id LIMIT 1)sql");
        known.Bind(1, userid).BindBlob(2, traSeq);
        if (known.Step() == SQLITE_ROW) {
            platform::Log::Info("member store: this training of " + userid + " is stored already; kept once");
            return known.Int(0);
        }
    }
    Exec("BEGIN IMMEDIATE");
    bool ok = Statement(db_, "INSERT INTO results(userid, sess_idx, experience) VALUES(?1, ?2, ?3)")
                  .Bind(1, userid)
                  .Bind(2, sessIdx)
                  .Bind(3, experience)
                  .Run();
    const long long id = ok ? sqlite3_last_insert_rowid(db_) : 0;
    long long ord = 0;
    for (const auto& field : fields) {
        if (!ok) break;
        ok = Statement(db_, R"sql(
                 INSERT INTO result_fields(result_id, ord, name, value, is_file, file_name,
                                           content_type)
                 VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7))sql")
                 .Bind(1, id)
                 .Bind(2, ord++)
                 .Bind(3, field.name)
                 .BindBlob(4, field.value)
                 .Bind(5, field.isFile ? 1LL : 0LL)
                 .Bind(6, field.fileName)
                 .Bind(7, field.contentType)
                 .Run();
    }
    Exec(ok ? "COMMIT" : "ROLLBACK");
    return ok ? id : 0;
}

std::vector<StoredResult> MemberStore::Results() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<StoredResult> out;
    if (!db_) return out;
    Statement results(db_, "SELECT id, userid, sess_idx, experience FROM results ORDER BY id");
    // The result rows are collected first and their fields loaded in a second pass. The lock is
    // held across both, so AddResult on this store cannot slip in between.
    while (results.Step() == SQLITE_ROW) {
        StoredResult r;
        r.id = results.Int(0);
        r.userid = results.Text(1);
        r.sessIdx = results.Text(2);
        r.experience = results.Int(3);
        out.push_back(std::move(r));
    }
    for (auto& r : out) {
        Statement q(db_, R"sql(
            SELECT name, value, is_file, file_name, content_type FROM result_fields
            WHERE result_id = ?1 ORDER BY ord)sql");
        q.Bind(1, r.id);
        while (q.Step() == SQLITE_ROW) {
            r.fields.push_back(FormField{q.Text(0), q.Text(1), q.Int(2) != 0, q.Text(3), q.Text(4)});
        }
    }
    return out;
}

std::vector<LeaderboardRow> MemberStore::Ranking() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<LeaderboardRow> out;
    if (!db_) return out;
    // Summed here in 128 bits, not by SQLite, whose integer SUM fails for good once a sum
    // passes 64 bits; a sum beyond what the app reads (64 bits) is shown as the largest it reads.
    std::map<std::string, WideSum> sums;
    Statement accounts(db_, "SELECT userid, username, center_name, experience FROM accounts");
    while (accounts.Step() == SQLITE_ROW) {
        out.push_back(LeaderboardRow{accounts.Text(0), accounts.Text(1), accounts.Text(2), 0});
        sums[out.back().userid] += accounts.Int(3);
    }
    Statement results(db_, "SELECT userid, experience FROM results");
    while (results.Step() == SQLITE_ROW) {
        auto found = sums.find(results.Text(0));
        if (found != sums.end()) found->second += results.Int(1);
    }
    for (auto& row : out) {
        const WideSum sum = sums[row.userid];
        row.expSum = sum > std::numeric_limits<long long>::max()   ? std::numeric_limits<long long>::max()
                     : sum < std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::min()
                                                                   : static_cast<long long>(sum);
    }
    std::sort(out.begin(), out.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
        return a.expSum != b.expSum ? a.expSum > b.expSum : a.userid < b.userid;
    });
    return out;
}

}  // namespace member
