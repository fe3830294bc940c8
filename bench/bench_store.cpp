// What a write to the player's store costs the frame that makes it: each
// set_int is a committed, fully synced transaction, so the disk's sync time
// dominates. Reads come from memory and are measured for contrast.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteConnection.h"
#include "platform/store/SqliteStore.h"

#include "ScratchDir.h"

namespace {

// A game writes a handful of keys over and over (level reached, coins...).
std::vector<std::string> keys() {
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        names.push_back("Level" + std::to_string(i));
    }
    return names;
}

void BM_SqliteSetInt(benchmark::State& state) {
    const ScratchDir dir;
    auto store = platform::SqliteStore::open(dir.path());
    const std::vector<std::string> names = keys();
    std::int32_t value = 0;
    for (auto _ : state) {
        store->set_int(names[static_cast<std::size_t>(value) % names.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt)->UseRealTime();

void BM_SqliteGetInt(benchmark::State& state) {
    const ScratchDir dir;
    auto store = platform::SqliteStore::open(dir.path());
    const std::vector<std::string> names = keys();
    for (std::size_t i = 0; i < names.size(); ++i) {
        store->set_int(names[i], static_cast<std::int32_t>(i));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->get_int(names[i++ % names.size()]));
    }
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemorySetInt(benchmark::State& state) {
    platform::MemoryStore store;
    const std::vector<std::string> names = keys();
    std::int32_t value = 0;
    for (auto _ : state) {
        store.set_int(names[static_cast<std::size_t>(value) % names.size()], value);
        ++value;
    }
}
BENCHMARK(BM_MemorySetInt);

// A start: the file's type, header and full integrity check, then the
// values read, with 100 keys in the store.
void BM_SqliteOpen(benchmark::State& state) {
    const ScratchDir dir;
    {
        auto store = platform::SqliteStore::open(dir.path());
        for (int i = 0; i < 100; ++i) {
            store->set_int("Key" + std::to_string(i), i);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::SqliteStore::open(dir.path()));
    }
}
BENCHMARK(BM_SqliteOpen)->UseRealTime();

// What the start-up check of the store costs: SQLite's full integrity check
// (which also sees rows out of key order) against its quick check, on a
// store of a game's size and on a far larger one.
void integrity(benchmark::State& state, const char* pragma) {
    const ScratchDir dir;
    {
        auto store = platform::SqliteStore::open(dir.path());
        platform::SqliteConnection(store->file())
            .exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
                  std::to_string(state.range(0)) +
                  ") INSERT INTO kv SELECT CAST(printf('Key%06d', i) AS BLOB), i FROM n");
    }
    platform::SqliteConnection connection(dir.path() / platform::SqliteStore::kFileName,
                                          platform::SqliteConnection::Mode::Untouched);
    for (auto _ : state) {
        connection.exec(pragma);
    }
}

void BM_FullIntegrityCheck(benchmark::State& state) { integrity(state, "PRAGMA integrity_check"); }
BENCHMARK(BM_FullIntegrityCheck)->Arg(100)->Arg(100000)->UseRealTime();

void BM_QuickCheck(benchmark::State& state) { integrity(state, "PRAGMA quick_check"); }
BENCHMARK(BM_QuickCheck)->Arg(100)->Arg(100000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
