#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqliteStatement.h"

struct sqlite3;

namespace platform {

// One open database file. Not shared between threads: each user (the store,
// the analytics writer) owns its own connection.
class SqliteConnection {
public:
    enum class Mode {
        // Reads and writes; creates the file when missing.
        ReadWrite,
        // Reads the main file exactly as it lies, for checking it: SQLite
        // takes no lock, creates nothing and never looks at, replays or
        // deletes a -wal or -journal beside it.
        Untouched,
    };

    // SQLite reads nothing yet, so a damaged file shows up on the first
    // statement, not here. Throws SqliteError.
    explicit SqliteConnection(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // For fixed SQL only (pragmas, schema, BEGIN/COMMIT); values go through
    // prepare() and bind.
    void exec(const std::string& sql);
    SqliteStatement prepare(std::string_view sql);

    // True when the file holds no tables yet (new or zero-length file).
    bool schema_is_empty();
    // Column names of a table in declaration order; empty when there is none.
    std::vector<std::string> table_columns(std::string_view table);
    // SQLite's full integrity check: empty when the file is sound, else its
    // first finding. It sees what the quick check does not, such as rows
    // out of key order.
    std::string integrity_problem();
    // True when SQLite opened the file for reading only (a write-protected
    // file) although writing was asked for.
    bool is_read_only();

private:
    sqlite3* db_ = nullptr;
};

}  // namespace platform
