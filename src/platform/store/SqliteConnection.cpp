#include "platform/store/SqliteConnection.h"

#include <sqlite3.h>

#include <array>
#include <fstream>

#include "platform/store/SqliteError.h"

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 5000;

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    const int result = sqlite3_open_v2(
        file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
        nullptr);
    if (result != SQLITE_OK) {
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(result & 0xff, file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file may come from anywhere: refuse schema tricks (triggers calling
    // functions, writes to sqlite_master) that a damaged or planted file
    // could carry.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

bool SqliteConnection::looks_like_database(const std::filesystem::path& file) {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return true;  // missing or unreadable: opening it tells what is wrong
    }
    std::array<char, kMagic.size()> head{};
    in.read(head.data(), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    return got == 0 || std::string_view(head.data(), got) == kMagic;
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

void SqliteConnection::exec(const std::string& sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errstr(result);
        sqlite3_free(message);
        throw SqliteError(result & 0xff, text);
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

void SqliteConnection::require_intact() {
    SqliteStatement check = prepare("PRAGMA quick_check");
    if (!check.step()) {
        throw SqliteError(SQLITE_CORRUPT, "quick check returned nothing");
    }
    const std::string verdict(check.column_bytes(0));
    if (verdict != "ok") {
        throw SqliteError(SQLITE_CORRUPT, verdict);
    }
}

}  // namespace platform
