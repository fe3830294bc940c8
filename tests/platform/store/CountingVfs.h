#pragma once

#include <string>

// A layer over SQLite's own file access that counts the syncs made to each
// kind of file (the database, its -wal, its -journal), so that a test can
// see a write reach the disk. Installed as the default for as long as it
// lives; connections opened meanwhile go through it.
class CountingVfs {
public:
    CountingVfs();
    ~CountingVfs();
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    // Syncs of files whose name ends with `suffix` ("" for the database
    // file itself) since the last reset.
    int syncs(const std::string& suffix) const;
    void reset();
};
