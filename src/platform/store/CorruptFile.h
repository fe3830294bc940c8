#pragma once

#include <chrono>
#include <filesystem>

namespace platform {

// Renames a database file that cannot be read to
// "<name>.corrupt-YYYYMMDDTHHMMSS" (UTC), with "-2", "-3"... when that name
// is taken, so the player's old data stays on disk for a person to look at.
// Its journal files go with it, or SQLite would replay them into the new
// file. Returns the new path; throws std::filesystem::filesystem_error.
std::filesystem::path move_aside_as_corrupt(const std::filesystem::path& file,
                                            std::chrono::system_clock::time_point now);

}  // namespace platform
