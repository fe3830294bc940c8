#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/DatabaseFile.h"
#include "platform/store/SqliteStatement.h"

namespace platform {

// The analytics file: one row per event, with an increasing id, the event
// name and the wall-clock time it was recorded (UTC, millisecond text).
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.sqlite3";

    struct Event {
        std::string name;
        std::chrono::system_clock::time_point recorded_at;
    };

    // Opens or creates the file as open_database_file does: a file that is
    // not an event log is moved aside with its journals (aside_line() then
    // names both paths). Throws DataDirError for a file it cannot use.
    AnalyticsLog(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

    const std::string& aside_line() const { return opened_.aside_line; }
    // The file could only be opened for reading: every append fails.
    bool read_only() const { return opened_.read_only; }

    // Writes events[0, count) in one transaction, stopping early once
    // `deadline` has passed, and returns how many it wrote. Throws
    // SqliteError, having written none of them.
    std::size_t append(const Event* events, std::size_t count,
                       std::chrono::steady_clock::time_point deadline);

    // A committed event read back: its name and when it was recorded, in
    // whole seconds since 1970 UTC.
    struct ReadEvent {
        std::string name;
        std::int64_t time = 0;
    };
    // The events of the file whose name begins with one of `prefixes`,
    // recorded at `since` or later, oldest first, read through a connection
    // of the caller's own (the writer keeps its own to itself). Throws
    // SqliteError.
    static std::vector<ReadEvent> read(const std::filesystem::path& file, const std::vector<std::string>& prefixes,
                                       std::int64_t since);

private:
    OpenedDatabase opened_;
    SqliteStatement begin_;
    SqliteStatement insert_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace platform
