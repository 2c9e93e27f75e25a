#pragma once
// One connection to an existing SQLite file, held for a single settings operation, and its
// prepared statements. Values always go in as bound parameters, never into the statement text.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection {
public:
    // Opens the file read-write; never creates it. Null on failure, with the SQLite result code
    // and message in `code` and `error`.
    static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& file, int busyTimeoutMs,
                                                  int& code, std::string& error);
    // Creates a new database file (it must not exist yet).
    static std::unique_ptr<SqliteConnection> Create(const std::filesystem::path& file, int& code,
                                                    std::string& error);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements without values (schema, pragmas, transactions). Returns the result code.
    int Exec(const char* sql);
    // Rows changed by the last insert, update or delete.
    int Changes() const;
    std::string LastError() const;
    sqlite3* handle() const { return db_; }

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The result code of the preparation (SQLITE_OK when the statement can run).
    int PrepareCode() const { return prepareCode_; }
    // Binds a text to the parameter ?index (from 1). Returns the result code.
    int Bind(int index, std::string_view text);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Text of a column of the current row; no value for SQL NULL.
    std::optional<std::string> ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareCode_;
};

// True for result codes that mean the file is not a sound database.
bool SqliteCodeMeansDamaged(int code);
