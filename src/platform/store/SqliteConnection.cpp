/*
 * Wraps one SQLite handle from open to close and turns failures into SqliteError. The constructor
 * either leaves a configured handle in db_ or throws, so the other methods use db_ unchecked.
 * Fixed SQL runs through exec(); the schema, column and integrity queries step statements made by
 * prepare().
 */
#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

#include "platform/store/SqliteError.h"

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// "file:" URI of a path: everything but unreserved characters and '/'
// percent-encoded, so that '?', '#' and '%' in a directory name stay part
// of the name.
std::string file_uri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        // char may be signed; without the cast a UTF-8 byte such as 0xC3 would shift to a negative
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            // '?' is 0x3F: the high half 3 and the low half 15 give "%3F".
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0f];
        }
    }
    return uri;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Mode mode) {
    int result = SQLITE_OK;
    if (mode == Mode::Untouched) {
        result = sqlite3_open_v2((file_uri(file) + "?immutable=1").c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
    } else {
        result = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
    }
    if (result != SQLITE_OK) {
        // The error text lives in the handle, so it is copied before the close. A failed open can
        // still leave a handle, and the destructor does not run when a constructor throws.
        const SqliteError error = SqliteError::from(db_, result);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(error.code(), file.string() + ": " + error.what());
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file may come from anywhere: refuse schema tricks (triggers calling
    // functions, writes to sqlite_master) that a damaged or planted file
    // could carry.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::exec(const std::string& sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    // Freed before the throw below, which would otherwise leak it; SqliteError::from asks the
    // handle for the text again.
    sqlite3_free(message);
    if (result != SQLITE_OK) {
        throw SqliteError::from(db_, result);
    }
}

SqliteStatement SqliteConnection::prepare(std::string_view sql) { return {db_, sql}; }

bool SqliteConnection::schema_is_empty() {
    SqliteStatement count = prepare("SELECT count(*) FROM sqlite_schema");
    return count.step() && count.column_int64(0) == 0;
}

std::vector<std::string> SqliteConnection::table_columns(std::string_view table) {
    SqliteStatement info = prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    info.bind_text(1, table);
    std::vector<std::string> names;
    while (info.step()) {
        names.emplace_back(info.column_bytes(0));
    }
    return names;
}

std::string SqliteConnection::integrity_problem() {
    SqliteStatement check = prepare("PRAGMA integrity_check(1)");
    if (!check.step()) {
        return "the integrity check returned nothing";
    }
    const std::string verdict(check.column_bytes(0));
    return verdict == "ok" ? std::string() : verdict;
}

// SQLite answers -1 for an unknown database name, so only 1 counts as read-only.
bool SqliteConnection::is_read_only() { return sqlite3_db_readonly(db_, "main") == 1; }

}  // namespace platform
