// What a write to the player's store costs the frame that makes it: each
// set_int is a committed, fully synced transaction, so the disk's sync time
// dominates. Reads come from memory and are measured for contrast.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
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

}  // namespace

BENCHMARK_MAIN();
