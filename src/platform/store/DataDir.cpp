#include "platform/store/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/DataDirError.h"
#include "platform/core/SystemReason.h"

namespace platform {
namespace {

const char* non_empty_env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Without $HOME (a stripped service environment) the password database
// still knows the home dir.
std::filesystem::path home_from_passwd() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
        result == nullptr || result->pw_dir == nullptr || result->pw_dir[0] == '\0') {
        return {};
    }
    return result->pw_dir;
}

[[noreturn]] void fail(const std::filesystem::path& dir, const std::string& reason) {
    throw DataDirError("cannot use data dir " + dir.string() + ": " + reason);
}

}  // namespace

std::filesystem::path default_data_dir(const char* cli_override, std::string_view app_dir_name) {
    if (cli_override != nullptr && cli_override[0] != '\0') {
        return cli_override;
    }
    // The base-dir convention says a relative $XDG_DATA_HOME is to be ignored.
    if (const char* xdg = non_empty_env("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / app_dir_name;
    }
    std::filesystem::path home;
    if (const char* env_home = non_empty_env("HOME"); env_home != nullptr) {
        home = env_home;
    } else {
        home = home_from_passwd();
    }
    if (home.empty()) {
        throw DataDirError(
            "cannot find a data dir: give --data-dir, or set XDG_DATA_HOME or HOME");
    }
    return home / ".local" / "share" / app_dir_name;
}

void ensure_writable_data_dir(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (error) {
        fail(data_dir, system_reason(error.value()));
    }
    if (!std::filesystem::is_directory(data_dir, error)) {
        fail(data_dir, "not a directory");
    }
    // access(W_OK) says yes to root on a read-only mount and cannot see ACLs;
    // creating a file is the only honest answer.
    const std::filesystem::path probe =
        data_dir / (".write-probe-" + std::to_string(static_cast<long>(getpid())));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(data_dir, system_reason(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

}  // namespace platform
