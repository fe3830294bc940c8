// What the park costs: one frame while the child walks about (inputs, fixed
// steps with the physics world and its trigger contacts, every component's
// update, tweens), and building and starting the whole scene, as a restart
// or the level road does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "gameplay/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/BuildList.h"
#include "scenes/PhysicsSetup.h"
#include "state/StaticVariables.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<platform::Engine> park_engine() {
    auto engine = std::make_unique<platform::Engine>();
    engine->store().set_int("Selected_Gun", 1);
    install_physics(*engine);
    engine->scenes().set_build_list(funpark_build_list());
    return engine;
}

// The child walks to and fro across the entrance square, the stick swung
// slowly from one side to the other, so it keeps moving and keeps its camera
// busy; across the screen, the walk stays in the park however long it runs
// (a circling stick would walk a following camera's child off anywhere).
void BM_PlayFrameWalking(benchmark::State& state) {
    auto engine = park_engine();
    const std::string scene = state.range(0) == 0 ? "Game_Play_IM" : "Game_Play_Scene";
    StaticVariables::MaxLevels = 10;
    engine->scenes().load_now(scene);
    engine->frame(kFrame);
    // The level road's clock must not stop the park half way through the run.
    for (MainScript* timer : engine->scenes().current()->find_components<MainScript>()) timer->Add_Play();
    long long frame = 0;
    for (auto _ : state) {
        const float turn = static_cast<float>(frame++) * 0.01f;
        engine->input().set_axis("Horizontal", std::sin(turn));
        engine->input().set_axis("Vertical", 0.0f);
        engine->frame(kFrame);
    }
    state.SetLabel(scene);
    state.counters["objects"] = static_cast<double>(engine->scenes().current()->objects().size());
    state.counters["time_scale"] = engine->time().time_scale();
}
BENCHMARK(BM_PlayFrameWalking)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneLoad(benchmark::State& state) {
    auto engine = park_engine();
    for (auto _ : state) {
        engine->scenes().load_now("Game_Play_IM");
        benchmark::DoNotOptimize(engine->scenes().current());
    }
}
BENCHMARK(BM_PlaySceneLoad)->Unit(benchmark::kMillisecond);

// The first frame after a load, where every component starts and the physics
// world builds its bodies.
void BM_PlaySceneFirstFrame(benchmark::State& state) {
    auto engine = park_engine();
    for (auto _ : state) {
        state.PauseTiming();
        engine->scenes().load_now("Game_Play_IM");
        state.ResumeTiming();
        engine->frame(kFrame);
    }
}
BENCHMARK(BM_PlaySceneFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
