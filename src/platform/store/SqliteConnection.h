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
    // Creates the file when missing. SQLite reads nothing yet, so a damaged
    // file shows up on the first statement, not here. Throws SqliteError.
    explicit SqliteConnection(const std::filesystem::path& file);
    // False when the file exists, is not empty and does not begin like a
    // database. Checked before opening because SQLite, once it opens such a
    // file, may discard a journal lying beside it that a person might want.
    static bool looks_like_database(const std::filesystem::path& file);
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
    // Throws SqliteError(SQLITE_CORRUPT) unless SQLite's quick check passes.
    void require_intact();

private:
    sqlite3* db_ = nullptr;
};

}  // namespace platform
