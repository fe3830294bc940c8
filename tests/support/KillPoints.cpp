/*
 * Replays a change to SQLite files in forked children, each killed one file operation later than
 * the last, while the parent reads what is left on disk. The counting happens in the child, fed by
 * the pass-through file layer it installs there; only the files, a pipe and the exit status reach
 * the parent. kill_store_change builds on at_every_point, which builds on kill_after.
 */
#include "KillPoints.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "PassThroughVfs.h"
#include "platform/store/SqliteStore.h"

namespace kill_points {
namespace {

// In the child, each write, sync and truncation SQLite makes counts, and
// the nth ends the process on the spot.
bool g_armed = false;
// Stays 0 in the parent, so each forked child starts counting afresh.
int g_count = 0;
int g_kill_at = 0;

void counted(pass_through_vfs::Operation, const char*) {
    // The hook runs after the real call, so with g_kill_at 3 the third operation is done before
    // the kill. SIGKILL cannot be caught, so no cleanup runs.
    if (g_armed && ++g_count == g_kill_at) raise(SIGKILL);
}

void install() { pass_through_vfs::install("funpark-kill-points", counted); }

}  // namespace

bool kill_after(int n, const std::function<void()>& prepare, const std::function<void()>& change, int* operations) {
    int report[2];
    if (pipe(report) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(report[0]);
        int code = 0;
        try {
            install();
            prepare();
            g_kill_at = n;
            g_armed = true;
            change();
            g_armed = false;
            const int done = g_count;
            if (write(report[1], &done, sizeof done) != sizeof done) code = 5;
        } catch (const std::exception&) {
            code = 3;
        } catch (...) {
            code = 4;
        }
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // program.
        _exit(code);
    }
    // With this end still open here, read would wait forever for a killed child that wrote
    // nothing.
    close(report[1]);
    int done = -1;
    const ssize_t got = read(report[0], &done, sizeof done);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != sizeof done) {
        throw std::runtime_error("the change meant to be killed failed (status " + std::to_string(status) + ")");
    }
    if (operations != nullptr) *operations = done;
    return false;
}

int at_every_point(const std::function<void()>& prepare, const std::function<void()>& change,
                   const std::function<void(int n)>& after_kill) {
    // A change with 3 operations is killed at n = 1, 2 and 3; the run with n = 4 ends by itself
    // and 3 is returned.
    for (int n = 1;; ++n) {
        int operations = 0;
        if (!kill_after(n, prepare, change, &operations)) return operations;
        after_kill(n);
    }
}

namespace {

platform::KeyValueStore::Entries read_as_a_start(const std::filesystem::path& data_dir, std::string* error_line) {
    return platform::SqliteStore::open(data_dir, error_line)->entries();
}

}  // namespace

StoreKills kill_store_change(const std::filesystem::path& pristine, const std::filesystem::path& data_dir,
                             const std::function<void(std::unique_ptr<platform::SqliteStore>)>& prepare,
                             const std::function<void()>& change) {
    namespace fs = std::filesystem;
    StoreKills kills;
    std::string error_line;
    {
        // Read on a copy, so that the pristine files stay as they were made.
        const fs::path look = data_dir.string() + "-before";
        fs::remove_all(look);
        fs::copy(pristine, look);
        kills.before = read_as_a_start(look, &error_line);
        fs::remove_all(look);
    }
    at_every_point(
        [&] {
            // fs::copy refuses to overwrite files, so those of the last run are removed first.
            fs::remove_all(data_dir);
            fs::copy(pristine, data_dir);
            prepare(platform::SqliteStore::open(data_dir));
        },
        change,
        [&](int) {
            kills.at_kills.push_back(read_as_a_start(data_dir, &error_line));
            if (!error_line.empty()) kills.start_errors.push_back(error_line);
        });
    // The last run was not killed, and nothing has wiped its files since.
    kills.after = read_as_a_start(data_dir, &error_line);
    return kills;
}

}  // namespace kill_points
