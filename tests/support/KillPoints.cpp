#include "KillPoints.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/store/SqliteStore.h"

namespace kill_points {
namespace {

// The child's own file layer over SQLite's: each write, sync and truncation
// counts, and the nth ends the process on the spot.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_killing{};
sqlite3_io_methods g_methods{};
bool g_armed = false;
int g_count = 0;
int g_kill_at = 0;

struct Wrapped {
    sqlite3_file base;
};

sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<Wrapped*>(f) + 1); }

int counted(int rc) {
    if (g_armed && ++g_count == g_kill_at) raise(SIGKILL);
    return rc;
}

int x_close(sqlite3_file* f) {
    sqlite3_file* real = real_of(f);
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int x_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return real_of(f)->pMethods->xRead(real_of(f), out, n, at); }
int x_write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return counted(real_of(f)->pMethods->xWrite(real_of(f), in, n, at));
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) { return counted(real_of(f)->pMethods->xTruncate(real_of(f), size)); }
int x_sync(sqlite3_file* f, int flags) { return counted(real_of(f)->pMethods->xSync(real_of(f), flags)); }
int x_file_size(sqlite3_file* f, sqlite3_int64* size) { return real_of(f)->pMethods->xFileSize(real_of(f), size); }
int x_lock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xLock(real_of(f), level); }
int x_unlock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xUnlock(real_of(f), level); }
int x_check_reserved(sqlite3_file* f, int* out) { return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out); }
int x_control(sqlite3_file* f, int op, void* arg) { return real_of(f)->pMethods->xFileControl(real_of(f), op, arg); }
int x_sector(sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); }
int x_device(sqlite3_file* f) { return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f)); }
int x_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real_of(f)->pMethods->xShmMap(real_of(f), page, size, extend, out);
}
int x_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real_of(f)->pMethods->xShmLock(real_of(f), offset, n, flags);
}
void x_shm_barrier(sqlite3_file* f) { real_of(f)->pMethods->xShmBarrier(real_of(f)); }
int x_shm_unmap(sqlite3_file* f, int remove) { return real_of(f)->pMethods->xShmUnmap(real_of(f), remove); }
int x_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real_of(f)->pMethods->xFetch(real_of(f), at, n, out);
}
int x_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real_of(f)->pMethods->xUnfetch(real_of(f), at, p); }

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    file->pMethods = nullptr;
    sqlite3_file* real = real_of(file);
    const int rc = g_real->xOpen(g_real, name, real, flags, out_flags);
    if (real->pMethods != nullptr) file->pMethods = &g_methods;
    return rc;
}

void install() {
    g_real = sqlite3_vfs_find(nullptr);
    if (g_real == nullptr) throw std::runtime_error("no SQLite file layer");
    g_methods = sqlite3_io_methods{3,          x_close,     x_read,       x_write,     x_truncate,
                                   x_sync,     x_file_size, x_lock,       x_unlock,    x_check_reserved,
                                   x_control,  x_sector,    x_device,     x_shm_map,   x_shm_lock,
                                   x_shm_barrier, x_shm_unmap, x_fetch,   x_unfetch};
    g_killing = *g_real;
    g_killing.zName = "funpark-kill-points";
    g_killing.szOsFile = static_cast<int>(sizeof(Wrapped)) + g_real->szOsFile;
    g_killing.xOpen = x_open;
    g_killing.pNext = nullptr;
    sqlite3_vfs_register(&g_killing, 1);
}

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
        _exit(code);
    }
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
            fs::remove_all(data_dir);
            fs::copy(pristine, data_dir);
            prepare(platform::SqliteStore::open(data_dir));
        },
        change,
        [&](int) {
            kills.at_kills.push_back(read_as_a_start(data_dir, &error_line));
            if (!error_line.empty()) kills.start_errors.push_back(error_line);
        });
    kills.after = read_as_a_start(data_dir, &error_line);
    return kills;
}

}  // namespace kill_points
