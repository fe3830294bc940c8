/*
 * Counts sync operations by kind of file: the constructor installs a callback in a pass-through
 * VFS, which fills a map shared by the whole process, and a kind never synced reads as 0.
 */
#include "CountingVfs.h"

#include <map>

#include "PassThroughVfs.h"

namespace {

std::map<std::string, int> g_syncs;

void count(pass_through_vfs::Operation operation, const char* kind) {
    if (operation == pass_through_vfs::Operation::Sync) ++g_syncs[kind];
}

}  // namespace

CountingVfs::CountingVfs() {
    pass_through_vfs::install("funpark-counting", count);
    reset();
}

CountingVfs::~CountingVfs() { pass_through_vfs::uninstall(); }

int CountingVfs::syncs(const std::string& suffix) const {
    const auto found = g_syncs.find(suffix);
    return found == g_syncs.end() ? 0 : found->second;
}

void CountingVfs::reset() { g_syncs.clear(); }
