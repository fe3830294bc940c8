#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqliteConnection.h"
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

    // Creates the table in a new file. Throws SqliteError; a file that is
    // not an event log fails with SqliteError::means_damaged_file().
    explicit AnalyticsLog(const std::filesystem::path& file);

    // Writes all of them in one transaction, or none (SqliteError).
    void append(const std::vector<Event>& events);

private:
    SqliteConnection connection_;
    SqliteStatement begin_;
    SqliteStatement insert_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
};

}  // namespace platform
