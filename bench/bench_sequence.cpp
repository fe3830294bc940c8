// What a delayed sequence costs: started (its body runs to the first wait),
// then resumed by the scheduler once its wait has passed, to its end.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

class Owner : public platform::Component {
public:
    int steps = 0;
    platform::Sequence Blink() {
        ++steps;
        co_await platform::wait_seconds(0.5);
        ++steps;
    }
};

void BM_SequenceStartAndResume(benchmark::State& state) {
    platform::Engine engine;
    Owner* owner = nullptr;
    engine.scenes().set_build_list({{{"S"}, [&](platform::Scene& s) { owner = &s.create("O").add_component<Owner>(); }}});
    engine.scenes().load_now("S");
    platform::SequenceScheduler& scheduler = engine.scenes().current()->sequences();
    double now = 0.0;
    for (auto _ : state) {
        scheduler.start(*owner, owner->Blink(), now);
        now += 0.5;
        scheduler.resume_due(now);
    }
    benchmark::DoNotOptimize(owner->steps);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequenceStartAndResume);

// Eight pending sequences checked once a frame, none of them due.
void BM_SequenceIdleFrame(benchmark::State& state) {
    platform::Engine engine;
    Owner* owner = nullptr;
    engine.scenes().set_build_list({{{"S"}, [&](platform::Scene& s) { owner = &s.create("O").add_component<Owner>(); }}});
    engine.scenes().load_now("S");
    platform::SequenceScheduler& scheduler = engine.scenes().current()->sequences();
    for (int i = 0; i < 8; ++i) scheduler.start(*owner, owner->Blink(), 1e9);
    for (auto _ : state) scheduler.resume_due(1.0);
}
BENCHMARK(BM_SequenceIdleFrame);

}  // namespace

BENCHMARK_MAIN();
