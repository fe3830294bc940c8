/*
 * Stores analytics events in an SQLite file and reads them back by name prefix. Opening goes
 * through the shape built here, which tells the database opener how to create the table, recognise
 * it and carry old rows into a new file. Times are kept as fixed-width UTC text, so writer and
 * reader must both format them with `utc_text` for comparisons to hold. Appending reuses
 * statements prepared once on the log's connection, while reading opens a connection of its own.
 */
#include "platform/services/AnalyticsLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteError.h"

namespace platform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL,"
    " recorded_at TEXT NOT NULL)";

struct CarriedEvent {
    std::int64_t id;
    std::string name;
    std::string recorded_at;
};

DatabaseShape event_log_shape() {
    DatabaseShape shape;
    shape.what = "analytics file";
    shape.kind = "a readable event log";
    shape.fresh_start = "started a new one";
    shape.fresh_file = "a new one";
    shape.create_sql = kCreateTable;
    shape.verify = [](SqliteConnection& connection) {
        // The names must match in this order too; a table with an extra or missing column is
        // refused.
        if (connection.table_columns("events") !=
            std::vector<std::string>{"id", "name", "recorded_at"}) {
            throw SqliteError(SQLITE_NOTADB, "no events table in it");
        }
    };
    // Events of a file the game will not keep as it is go on, in their order.
    auto carried = std::make_shared<std::vector<CarriedEvent>>();
    // Both lambdas outlive this function inside the shape, so they share the rows through a
    // shared_ptr: `take` fills the list, `put` empties it. Clearing first keeps a repeated `take`
    // from doubling the rows.
    shape.take = [carried](SqliteConnection& old_file) {
        carried->clear();
        // SQLite columns can hold values of other types than declared, so rows that do not fit are
        // left behind.
        SqliteStatement all = old_file.prepare(
            "SELECT id, name, recorded_at FROM events WHERE typeof(id) = 'integer' AND typeof(name) = 'text' "
            "AND typeof(recorded_at) = 'text' ORDER BY id");
        while (all.step()) {
            carried->push_back({all.column_int64(0), std::string(all.column_bytes(1)), std::string(all.column_bytes(2))});
        }
    };
    shape.put = [carried](SqliteConnection& new_file) {
        // The old ids are written explicitly, and AUTOINCREMENT then numbers new events above the
        // highest of them.
        SqliteStatement insert = new_file.prepare("INSERT INTO events (id, name, recorded_at) VALUES (?1, ?2, ?3)");
        for (const CarriedEvent& event : *carried) {
            insert.bind_int64(1, event.id);
            insert.bind_text(2, event.name);
            insert.bind_text(3, event.recorded_at);
            insert.run();
        }
        const std::size_t count = carried->size();
        carried->clear();
        return "its " + std::to_string(count) + (count == 1 ? " event" : " events");
    };
    // Losing the last batches to a power cut is acceptable for analytics;
    // a full sync per batch is not worth it. A kill loses nothing committed.
    shape.pragmas = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"};
    return shape;
}

// 2026-12-23T04:15:00.123Z: sorts as text and reads without tools.
std::string utc_text(std::chrono::system_clock::time_point at) {
    const auto since_epoch = at.time_since_epoch();
    // Floor, not truncation, keeps the milliseconds within 0 to 999 before 1970 as well: -0.25 s
    // becomes second -1 and 750 ms.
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

std::vector<AnalyticsLog::ReadEvent> AnalyticsLog::read(const std::filesystem::path& file,
                                                        const std::vector<std::string>& prefixes,
                                                        std::int64_t since) {
    std::vector<ReadEvent> out;
    // Without prefixes nothing can match, so the file is not even opened.
    if (prefixes.empty()) return out;
    SqliteConnection connection(file);
    // The text of the time sorts as time does; a prefix is compared as it
    // stands (LIKE would take the underscores of event names for wildcards).
    const std::string since_text = utc_text(std::chrono::system_clock::time_point(std::chrono::seconds(since)));
    // The start is inclusive: `since` 0 becomes 1970-01-01T00:00:00.000Z and a row with just that
    // text matches. The time returned drops the milliseconds.
    SqliteStatement query = connection.prepare(
        "SELECT name, CAST(strftime('%s', recorded_at) AS INTEGER) FROM events "
        "WHERE recorded_at >= ?1 AND substr(name, 1, length(?2)) = ?2 ORDER BY id");
    // One pass per prefix: an event that fits two of them, as "abc" fits "a" and "ab", is returned
    // for each.
    for (const std::string& prefix : prefixes) {
        query.reset();
        query.bind_text(1, since_text);
        query.bind_text(2, prefix);
        while (query.step()) out.push_back({std::string(query.column_bytes(0)), query.column_int64(1)});
    }
    // The passes follow one another in `out`, so their rows are merged by time here. Stability
    // keeps id order among events of one prefix that share a second.
    std::stable_sort(out.begin(), out.end(), [](const ReadEvent& a, const ReadEvent& b) { return a.time < b.time; });
    return out;
}

// The statements are prepared on the connection in `opened_`, so that member must stay declared
// before them: it is built first and destroyed last.
AnalyticsLog::AnalyticsLog(const std::filesystem::path& file,
                           std::chrono::system_clock::time_point now)
    : opened_(open_database_file(file, event_log_shape(), now)),
      begin_(opened_.connection->prepare("BEGIN")),
      insert_(opened_.connection->prepare(
          "INSERT INTO events (name, recorded_at) VALUES (?1, ?2)")),
      commit_(opened_.connection->prepare("COMMIT")),
      rollback_(opened_.connection->prepare("ROLLBACK")) {}

std::size_t AnalyticsLog::append(const Event* events, std::size_t count,
                                 std::chrono::steady_clock::time_point deadline) {
    if (count == 0) {
        return 0;
    }
    // The clock is read every few rows only: a row costs about a microsecond.
    constexpr std::size_t kRowsBetweenClockReads = 64;
    // Begun outside the try: if this fails there is no transaction to roll back.
    begin_.run();
    std::size_t written = 0;
    try {
        while (written < count) {
            insert_.bind_text(1, events[written].name);
            insert_.bind_text(2, utc_text(events[written].recorded_at));
            insert_.run();
            ++written;
            // The deadline is checked only after a full 64 rows, so even a late call makes
            // progress: 100 events with the deadline already past return 64, and the caller can go
            // on from there.
            if (written % kRowsBetweenClockReads == 0 &&
                std::chrono::steady_clock::now() >= deadline) {
                break;
            }
        }
        // Inside the try, so a failed commit is rolled back like a failed insert.
        commit_.run();
    } catch (const SqliteError&) {
        // Leaves the insert ready to be bound again by the next append.
        insert_.reset();
        try {
            rollback_.run();
        } catch (const SqliteError&) {
            // SQLite already rolled back on its own (e.g. a full disk).
        }
        // The first error is the one passed on, whatever the rollback did.
        throw;
    }
    return written;
}

}  // namespace platform
