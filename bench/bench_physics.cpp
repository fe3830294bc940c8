// One fixed physics step of a world the size of the park: a few hundred
// static boxes (some on a lift that keeps moving), 40 trigger areas and 20
// bodies, half of them walkers moved by code, half simulated.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Collider;
using platform::ColliderShape;
using platform::GameObject;
using platform::Rigidbody;
using platform::Vec3;

// The pointers refer to objects created in the scene passed to build_park, so they must not be
// used once that scene is gone.
struct Park {
    std::vector<GameObject*> walkers;
    GameObject* lift = nullptr;
};

Park build_park(platform::Scene& s, int static_boxes) {
    Park park;
    auto& floor = s.create("Floor");
    // Centred half a unit down, a floor 1 high has its top at y = 0, the height the walkers are
    // moved at.
    floor.transform().set_local_position({0, -0.5f, 0});
    floor.add_component<Collider>(ColliderShape::Box, Vec3{200, 1, 200});

    park.lift = &s.create("Lift");
    for (int i = 0; i < static_boxes; ++i) {
        const float f = static_cast<float>(i);
        // Every tenth box rides the lift, the rest stand on their own.
        GameObject* parent = i % 10 == 0 ? park.lift : nullptr;
        auto& b = s.create("Scenery", parent);
        // The layout comes from the index alone, so each run steps the same park. fmod keeps x and
        // z within -90 to 90: box 30 gets 219 mod 180 - 90 = -51 for x and 351 mod 180 - 90 = 81
        // for z. For a box on the lift these are offsets from the lift.
        b.transform().set_local_position({std::fmod(f * 7.3f, 180.0f) - 90.0f, 0.5f + std::fmod(f, 3.0f),
                                          std::fmod(f * 11.7f, 180.0f) - 90.0f});
        b.transform().set_local_euler({0, f * 13.0f, 0});
        b.add_component<Collider>(ColliderShape::Box, Vec3{1 + std::fmod(f, 2.0f), 1, 1.5f});
    }
    for (int i = 0; i < 40; ++i) {
        const float f = static_cast<float>(i);
        auto& t = s.create("Area_Trigger");
        t.set_tag("Area");
        // The index serves as an angle in radians, so the 40 areas go round a circle of radius 30
        // more than six times and overlap. The walkers follow the same circle.
        t.transform().set_local_position({std::cos(f) * 30.0f, 1, std::sin(f) * 30.0f});
        t.add_component<Collider>(ColliderShape::Box, Vec3{6, 2, 6}, true);
    }
    for (int i = 0; i < 10; ++i) {
        auto& w = s.create("Walker");
        w.add_component<Collider>(ColliderShape::Capsule, Vec3{0.3f, 1.6f, 0}, false, Vec3{0, 0.8f, 0});
        w.add_component<Rigidbody>().is_kinematic = true;
        // No position is set here: the walkers start together and are spread out only by the loop
        // in BM_PhysicsStep.
        park.walkers.push_back(&w);
    }
    for (int i = 0; i < 10; ++i) {
        const float f = static_cast<float>(i);
        auto& b = s.create("Ball");
        b.transform().set_local_position({f * 3.0f - 15.0f, 2.0f, 5.0f});
        b.add_component<Collider>(ColliderShape::Sphere, Vec3{0.4f, 0, 0});
        auto& rb = b.add_component<Rigidbody>(2.0f);
        // Each ball starts at speed 4 in its own direction; with no linear damping that speed
        // doesn't fade by itself over a long run.
        rb.set_velocity({std::cos(f) * 4.0f, 0, std::sin(f) * 4.0f});
        rb.linear_damping = 0.0f;
    }
    return park;
}

void BM_PhysicsStep(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene scene(engine, "Park", 0);
    auto world = std::make_unique<platform::PhysicsWorld>(scene);
    // Taken before the move below empties the pointer; the world itself stays where it is, so the
    // reference remains good while the scene keeps it.
    platform::PhysicsWorld& physics = *world;
    scene.set_physics(std::move(world));
    Park park = build_park(scene, static_cast<int>(state.range(0)));
    const bool lift_moves = state.range(1) != 0;
    scene.start();
    double t = 0.0;
    // One step outside the timed loop, so that first-step work isn't counted as the cost of a
    // usual step.
    physics.fixed_step(0.02f);
    for (auto _ : state) {
        t += 0.02;
        // The walkers circle through the trigger areas; the lift bobs.
        for (std::size_t i = 0; i < park.walkers.size(); ++i) {
            // Walkers are 0.6 radians apart and turn 0.01 radians a step, which at radius 30 is
            // about 0.3 units; a full circle takes some 628 steps.
            const double a = t * 0.5 + static_cast<double>(i) * 0.6;
            park.walkers[i]->transform().set_position(
                {static_cast<float>(std::cos(a) * 30.0), 0, static_cast<float>(std::sin(a) * 30.0)});
        }
        // Moving the lift moves every tenth box with it, 30 of 300, which is what the runs with
        // lift = 1 add to the cost.
        if (lift_moves) park.lift->transform().set_local_position({0, static_cast<float>(std::sin(t)), 0});
        physics.fixed_step(0.02f);
    }
    benchmark::DoNotOptimize(physics.state_hash());
    state.counters["contacts"] = static_cast<double>(physics.contact_count());
}
BENCHMARK(BM_PhysicsStep)->ArgNames({"boxes", "lift"})->Args({300, 0})->Args({300, 1})->Args({600, 1});

// The walking controller's ground probe: one downward ray in the full park.
void BM_GroundRay(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene scene(engine, "Park", 0);
    scene.set_physics(std::make_unique<platform::PhysicsWorld>(scene));
    build_park(scene, 300);
    scene.start();
    scene.physics()->fixed_step(0.02f);
    float x = 0.0f;
    for (auto _ : state) {
        // A new spot for each ray, from x = -75 up to 75 and round again after about 405 rays.
        // From y = 3 a ray of length 5 reaches y = -2, past the floor's top at 0.
        x = std::fmod(x + 0.37f, 150.0f);
        benchmark::DoNotOptimize(platform::raycast_down(scene, {x - 75.0f, 3.0f, 10.0f}, 5.0f));
    }
}
BENCHMARK(BM_GroundRay);

}  // namespace

BENCHMARK_MAIN();
