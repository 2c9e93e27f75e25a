/*
 * Opens SQLite database files and runs SQL on them, reporting failures as SQLite result codes.
 * Open and Create give an owning connection, or null with the code and message filled in through
 * Fail. A statement is prepared in its constructor, which keeps the result code, so a failed
 * prepare surfaces at the first Bind or Step. Statements must be destroyed before their
 * connection, since sqlite3_close refuses to close while one is unfinalized.
 */
#include "core/SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/device/StorageFaults.h"

namespace {

std::unique_ptr<SqliteConnection> Fail(sqlite3* db, int result, int& code, std::string& error) {
    code = result;
    // Read before the close, as the message belongs to the handle; a failed open can still leave a
    // handle that needs closing.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& file,
                                                         int busyTimeoutMs, int& code,
                                                         std::string& error) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error. NOMUTEX means two threads must not
    // use the connection at the same time.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, code, error);
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    code = SQLITE_OK;
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

std::unique_ptr<SqliteConnection> SqliteConnection::Create(const std::filesystem::path& file,
                                                           int& code, std::string& error) {
    // Readable by its owner only, like the app's other data files (SQLite would make it 0644;
    // its journal takes the database's mode).
    if (platform::StorageFaults::ChangeError(file) == 0) {
        // No O_TRUNC, so an existing database keeps its content; SQLite takes an empty file as a
        // new database.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, code, error);
    code = SQLITE_OK;
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

int SqliteConnection::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

int SqliteConnection::Changes() const { return sqlite3_changes(db_); }

std::string SqliteConnection::LastError() const { return sqlite3_errmsg(db_); }

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : prepareCode_(sqlite3_prepare_v2(connection.handle(), sql, -1, &stmt_, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

int SqliteStatement::Bind(int index, std::string_view text) {
    if (!stmt_) return prepareCode_;
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end after the call. Indexes
    // start at 1.
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::Step() {
    // Blank or comment-only SQL prepares with SQLITE_OK but yields no statement.
    if (!stmt_) return prepareCode_ == SQLITE_OK ? SQLITE_MISUSE : prepareCode_;
    return sqlite3_step(stmt_);
}

std::optional<std::string> SqliteStatement::ColumnText(int column) const {
    if (!stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    const auto* text = sqlite3_column_text(stmt_, column);
    // Asked after sqlite3_column_text, whose conversion to UTF-8 can change the byte count.
    int size = sqlite3_column_bytes(stmt_, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool SqliteCodeMeansDamaged(int code) {
    // Extended codes keep the primary code in the low byte: 267 & 0xFF = 11, SQLITE_CORRUPT.
    int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}
