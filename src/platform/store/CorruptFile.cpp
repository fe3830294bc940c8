/*
 * Moves a database and its journals out of the way by renaming them to a name made from a UTC time
 * stamp and, if needed, a counter. move_aside_as_corrupt() first finds one name free for the whole
 * set, then renames the journals and the main file last; move_sidecar_aside() does this for a
 * single journal.
 */
#include "platform/store/CorruptFile.h"

#include <array>
#include <ctime>
#include <string>

namespace platform {
namespace {

std::string compact_utc(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    // Whole seconds only, so two moves within one second get the same stamp and need the counter
    // to differ.
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%S", &parts);
    return text.data();
}

std::filesystem::path with_suffix(const std::filesystem::path& path, const char* suffix) {
    // Appended to the text, since operator/ would add a path component: "a.db" becomes "a.db-wal".
    return std::filesystem::path(path.string() + suffix);
}

// Anything at all under that name, a dangling link included.
bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

bool any_taken(const std::filesystem::path& aside) {
    if (taken(aside)) {
        return true;
    }
    for (const char* suffix : kSidecarSuffixes) {
        if (taken(with_suffix(aside, suffix))) {
            return true;
        }
    }
    return false;
}

}  // namespace

MovedAside move_aside_as_corrupt(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".corrupt-" + compact_utc(now);
    MovedAside moved{base, {}};
    // Tries base, then base-2, base-3 and so on; a leftover base-wal alone is enough to rule out
    // base.
    for (int counter = 2; any_taken(moved.path); ++counter) {
        moved.path = base + "-" + std::to_string(counter);
    }
    // The journals first: should a rename fail half way, the database file
    // is still where the game looks, and the next start tries again.
    for (const char* suffix : kSidecarSuffixes) {
        if (taken(with_suffix(file, suffix))) {
            std::filesystem::rename(with_suffix(file, suffix), with_suffix(moved.path, suffix));
            moved.sidecars.emplace_back(suffix);
        }
    }
    // Journals can exist without the database file; the returned path then names nothing on disk.
    if (taken(file)) {
        std::filesystem::rename(file, moved.path);
    }
    return moved;
}

std::filesystem::path move_sidecar_aside(const std::filesystem::path& sidecar,
                                         std::chrono::system_clock::time_point now) {
    const std::string base = sidecar.string() + ".corrupt-" + compact_utc(now);
    std::filesystem::path aside = base;
    for (int counter = 2; taken(aside); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    std::filesystem::rename(sidecar, aside);
    return aside;
}

}  // namespace platform
