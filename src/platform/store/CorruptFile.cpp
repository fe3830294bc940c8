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
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%S", &parts);
    return text.data();
}

bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

std::filesystem::path with_suffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

}  // namespace

std::filesystem::path move_aside_as_corrupt(const std::filesystem::path& file,
                                            std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + ".corrupt-" + compact_utc(now);
    std::filesystem::path aside = base;
    for (int counter = 2; taken(aside) || taken(with_suffix(aside, "-wal")); ++counter) {
        aside = base + "-" + std::to_string(counter);
    }
    std::filesystem::rename(file, aside);
    for (const char* journal : {"-wal", "-journal"}) {
        if (taken(with_suffix(file, journal))) {
            std::filesystem::rename(with_suffix(file, journal), with_suffix(aside, journal));
        }
    }
    // The shared-memory index is rebuilt from the WAL; it holds nothing to keep.
    std::error_code ignored;
    std::filesystem::remove(with_suffix(file, "-shm"), ignored);
    return aside;
}

}  // namespace platform
