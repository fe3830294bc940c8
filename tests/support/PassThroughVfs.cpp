/*
 * Puts a file layer between SQLite and its default one. x_open lets the real layer open the file
 * in the memory behind ours and gives SQLite g_methods, whose functions forward to the real file;
 * write, truncate and sync also pass through told, which calls the hook. The state is global, and
 * install must come before the connections to be watched are opened.
 */
#include "PassThroughVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace pass_through_vfs {
namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer{};
sqlite3_io_methods g_methods{};
Hook g_hook = nullptr;

// Our file object: the real one follows it in the same allocation.
struct LayerFile {
    // Must come first: SQLite's sqlite3_file pointer is cast to LayerFile.
    sqlite3_file base;
    const char* kind;
};

// Steps over one LayerFile: with 8-byte pointers that is 16 bytes.
sqlite3_file* real_of(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<LayerFile*>(file) + 1); }

const char* kind_of(const char* name) {
    if (name == nullptr) return "temp";
    const std::size_t length = std::strlen(name);
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        const std::size_t n = std::strlen(suffix);
        // For "store.sqlite3-wal", 17 characters, the last 4 are compared from offset 13. The
        // length check keeps shorter names from being read before their start.
        if (length >= n && std::strcmp(name + length - n, suffix) == 0) return suffix;
    }
    return "";
}

// The real call is made while the arguments are evaluated, so the hook comes after it, also when
// rc is an error.
int told(sqlite3_file* f, Operation operation, int rc) {
    if (g_hook != nullptr) g_hook(operation, reinterpret_cast<LayerFile*>(f)->kind);
    return rc;
}

int x_close(sqlite3_file* f) {
    sqlite3_file* real = real_of(f);
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int x_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return real_of(f)->pMethods->xRead(real_of(f), out, n, at); }
int x_write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return told(f, Operation::Write, real_of(f)->pMethods->xWrite(real_of(f), in, n, at));
}
int x_truncate(sqlite3_file* f, sqlite3_int64 size) {
    return told(f, Operation::Truncate, real_of(f)->pMethods->xTruncate(real_of(f), size));
}
int x_sync(sqlite3_file* f, int flags) { return told(f, Operation::Sync, real_of(f)->pMethods->xSync(real_of(f), flags)); }
int x_file_size(sqlite3_file* f, sqlite3_int64* size) { return real_of(f)->pMethods->xFileSize(real_of(f), size); }
int x_lock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xLock(real_of(f), level); }
int x_unlock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xUnlock(real_of(f), level); }
int x_check_reserved(sqlite3_file* f, int* out) { return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out); }
int x_control(sqlite3_file* f, int op, void* arg) { return real_of(f)->pMethods->xFileControl(real_of(f), op, arg); }
int x_sector(sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); }
int x_device(sqlite3_file* f) { return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f)); }
// Shared-memory calls bypass told, so changes to the WAL index are not reported.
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
    auto* layer = reinterpret_cast<LayerFile*>(file);
    layer->base.pMethods = nullptr;
    layer->kind = kind_of(name);
    sqlite3_file* real = real_of(file);
    const int rc = g_real->xOpen(g_real, name, real, flags, out_flags);
    // Goes by the real pMethods, not rc: SQLite closes a file whose methods are set even when the
    // open failed, and x_close must then reach the real one.
    if (real->pMethods != nullptr) layer->base.pMethods = &g_methods;
    return rc;
}

}  // namespace

void install(const char* name, Hook hook) {
    if (g_real != nullptr) throw std::logic_error("a pass-through file layer is installed already");
    g_real = sqlite3_vfs_find(nullptr);
    if (g_real == nullptr) throw std::runtime_error("no SQLite file layer");
    g_hook = hook;
    g_methods = sqlite3_io_methods{3,          x_close,     x_read,       x_write,     x_truncate,
                                   x_sync,     x_file_size, x_lock,       x_unlock,    x_check_reserved,
                                   x_control,  x_sector,    x_device,     x_shm_map,   x_shm_lock,
                                   x_shm_barrier, x_shm_unmap, x_fetch,   x_unfetch};
    // The copy keeps the real layer's other functions, such as delete, so removing a journal is
    // not reported.
    g_layer = *g_real;
    // Kept as a pointer: the caller's string must live as long as the layer.
    g_layer.zName = name;
    // SQLite allocates this much per file: if the real layer needs 120 bytes, 136 with a 16-byte
    // LayerFile.
    g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_real->szOsFile;
    g_layer.xOpen = x_open;
    g_layer.pNext = nullptr;
    sqlite3_vfs_register(&g_layer, 1);
}

// Connections opened through the layer must be closed first, as x_open still needs g_real for
// their journals. Without a layer installed it does nothing.
void uninstall() {
    if (g_real == nullptr) return;
    sqlite3_vfs_unregister(&g_layer);
    sqlite3_vfs_register(g_real, 1);
    g_real = nullptr;
    g_hook = nullptr;
}

}  // namespace pass_through_vfs
