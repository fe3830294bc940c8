#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A prepared statement. Values only ever reach SQL through bind_*, never by
// splicing text, because keys and event names come from outside the code.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);  // throws SqliteError
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind_blob(int index, std::string_view bytes);
    void bind_text(int index, std::string_view text);
    void bind_int64(int index, std::int64_t value);

    // True while a row is ready; false when the statement is done.
    // Throws SqliteError, after which the statement is reset.
    bool step();
    // Makes the statement ready to run again, with no values bound.
    void reset();
    // Runs to completion and resets: for statements that return no rows.
    void run();

    int column_type(int column) const;
    std::int64_t column_int64(int column) const;
    // Valid until the next step() or reset().
    std::string_view column_bytes(int column) const;

private:
    void check_bind(int result);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace platform
