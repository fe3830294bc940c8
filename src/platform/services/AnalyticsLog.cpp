#include "platform/services/AnalyticsLog.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>

#include "platform/store/SqliteError.h"

namespace platform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL,"
    " recorded_at TEXT NOT NULL)";

SqliteConnection& prepared_schema(SqliteConnection& connection) {
    if (connection.schema_is_empty()) {
        connection.exec(kCreateTable);
    } else if (connection.table_columns("events") !=
               std::vector<std::string>{"id", "name", "recorded_at"}) {
        throw SqliteError(SQLITE_NOTADB, "no events table in it");
    }
    // Losing the last batches to a power cut is acceptable for analytics;
    // a full sync per batch is not worth it.
    connection.exec("PRAGMA journal_mode = WAL");
    connection.exec("PRAGMA synchronous = NORMAL");
    return connection;
}

const std::filesystem::path& checked_header(const std::filesystem::path& file) {
    if (!SqliteConnection::looks_like_database(file)) {
        throw SqliteError(SQLITE_NOTADB, "file is not a database");
    }
    return file;
}

// 2026-12-23T04:15:00.123Z: sorts as text and reads without tools.
std::string utc_text(std::chrono::system_clock::time_point at) {
    const auto since_epoch = at.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm parts{};
    gmtime_r(&whole, &parts);
    std::array<char, 32> date_time{};
    std::strftime(date_time.data(), date_time.size(), "%Y-%m-%dT%H:%M:%S", &parts);
    std::array<char, 16> fraction{};
    std::snprintf(fraction.data(), fraction.size(), ".%03dZ", static_cast<int>(millis));
    return std::string(date_time.data()) + fraction.data();
}

}  // namespace

AnalyticsLog::AnalyticsLog(const std::filesystem::path& file)
    : connection_(checked_header(file)),
      begin_(prepared_schema(connection_).prepare("BEGIN")),
      insert_(connection_.prepare("INSERT INTO events (name, recorded_at) VALUES (?1, ?2)")),
      commit_(connection_.prepare("COMMIT")),
      rollback_(connection_.prepare("ROLLBACK")) {}

void AnalyticsLog::append(const std::vector<Event>& events) {
    if (events.empty()) {
        return;
    }
    begin_.run();
    try {
        for (const Event& event : events) {
            insert_.bind_text(1, event.name);
            insert_.bind_text(2, utc_text(event.recorded_at));
            insert_.run();
        }
        commit_.run();
    } catch (const SqliteError&) {
        insert_.reset();
        try {
            rollback_.run();
        } catch (const SqliteError&) {
            // SQLite already rolled back on its own (e.g. a full disk).
        }
        throw;
    }
}

}  // namespace platform
