#pragma once

// A layer over SQLite's own file access that passes every call on to it and
// tells a hook, right after the real call, of each write, truncation and
// sync, with the kind of file it was made to. Installed as the default file
// layer until uninstalled; connections opened meanwhile go through it. One
// at a time: the tests that count syncs and the ones that kill a change at
// each of them stand on it.
namespace pass_through_vfs {

enum class Operation { Write, Truncate, Sync };

// The kind is "" for a database file, "-wal", "-journal" or "-shm" for
// those beside it, "temp" for SQLite's nameless scratch files.
using Hook = void (*)(Operation operation, const char* kind);

void install(const char* name, Hook hook);
void uninstall();

}  // namespace pass_through_vfs
