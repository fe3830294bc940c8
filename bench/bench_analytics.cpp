// What record() costs the frame that calls it. The writer thread does the
// disk work; only the queueing should show here.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/services/LocalAnalyticsService.h"

#include "ScratchDir.h"

namespace {

void BM_Record(benchmark::State& state) {
    const ScratchDir dir;
    platform::LocalAnalyticsService analytics(dir.path());
    const std::string name = "Level_Started";
    for (auto _ : state) {
        analytics.record(name);
    }
    state.SetItemsProcessed(state.iterations());
    // Outside the timed loop: the writer catches up before the next run.
    analytics.flush();
}
BENCHMARK(BM_Record);

// End to end: queue N events and wait until all are on disk, i.e. the
// writer's throughput, which bounds how long a quit can take to flush.
void BM_RecordAndFlush(benchmark::State& state) {
    const ScratchDir dir;
    platform::LocalAnalyticsService analytics(dir.path());
    const std::string name = "Level_Won";
    for (auto _ : state) {
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            analytics.record(name);
        }
        analytics.flush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordAndFlush)->Arg(1000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);

// What opening the analytics file costs a start, checks included, with a
// long history of events in it.
void BM_OpenWithEvents(benchmark::State& state) {
    const ScratchDir dir;
    {
        platform::LocalAnalyticsService analytics(dir.path());
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            analytics.record("level_started_MainMenu__Play");
        }
    }
    for (auto _ : state) {
        platform::LocalAnalyticsService analytics(dir.path());
        benchmark::DoNotOptimize(analytics.startup_error());
    }
}
BENCHMARK(BM_OpenWithEvents)->Arg(1000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
