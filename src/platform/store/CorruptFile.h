#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The journal files SQLite keeps beside a database, by suffix.
inline constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

struct MovedAside {
    std::filesystem::path path;         // where the database file went
    std::vector<std::string> sidecars;  // suffixes of the journal files that went with it
};

// Renames a database file that cannot be read to
// "<name>.corrupt-YYYYMMDDTHHMMSS" (UTC), with "-2", "-3"... when that name
// or one of its journal names is taken, so the player's old data stays on
// disk for a person to look at. Its -wal, -shm and -journal go with it as
// they are, or SQLite would replay them into the new file; whatever the
// name is (a file, a directory, a pipe, a link) is renamed, never opened.
// Throws std::filesystem::filesystem_error.
MovedAside move_aside_as_corrupt(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point now);

// Renames one journal name of a database (its -wal, -shm or -journal) that
// is no journal file to "<name>.corrupt-YYYYMMDDTHHMMSS" ("-2"... when
// taken), whatever it is, without opening it; returns where it went.
// Throws std::filesystem::filesystem_error.
std::filesystem::path move_sidecar_aside(const std::filesystem::path& sidecar,
                                         std::chrono::system_clock::time_point now);

}  // namespace platform
