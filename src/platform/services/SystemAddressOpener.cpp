#include "platform/services/SystemAddressOpener.h"

#if defined(__EMSCRIPTEN__)

namespace platform {

// A browser page starts no programs: the page's own opener serves there.
SystemAddressOpener::SystemAddressOpener(std::string program) : program_(std::move(program)) {}
bool SystemAddressOpener::open(const std::string&) { return false; }

}  // namespace platform

#else

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

// Owns a spawn attribute set up so that the opener does not inherit the
// game's blocked or ignored signals, nor its terminal's Ctrl-C.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t to_default;
        sigemptyset(&to_default);
        for (const int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
            sigaddset(&to_default, signal);
        }
        posix_spawnattr_setsigdefault(&attributes_, &to_default);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
        flags |= POSIX_SPAWN_SETSID;
#endif
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

// The opener may outlive the request by a long time (it can be the browser
// itself); a detached thread reaps it so that no zombie is left behind.
void reap_in_background(pid_t child) {
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until the game exits,
        // which is harmless.
    }
}

}  // namespace

SystemAddressOpener::SystemAddressOpener(std::string program) : program_(std::move(program)) {}

bool SystemAddressOpener::open(const std::string& address) {
    if (!is_openable(address)) {
        return false;
    }
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const SpawnAttributes attributes;
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, attributes.get(), argv, environ) != 0) {
        return false;
    }
    reap_in_background(child);
    return true;
}

}  // namespace platform

#endif
