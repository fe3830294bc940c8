/*
 * Gives physics tests a scene called "Park" that the test itself fills, plus an "Other" scene to
 * switch to. A test assigns `build`, calls load(), then advances time with steps() and looks at
 * the objects or the journal. The static helpers attach colliders and kinematic bodies to objects
 * while a scene is being built or later.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// A test world whose scenes get a Bullet world; each test builds its scene
// in `build`. A frame of 0.02 s runs exactly one physics step.
class PhysicsFixture : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;

    PhysicsFixture() {
        // The lambda looks up `build` when the scene loads, not now, so a test may replace it at
        // any point before load().
        test_world.set_scenes({{"Park", [this](platform::Scene& s) { build(s); }},
                               {"Other", [](platform::Scene& s) { s.create("Empty"); }}});
    }
    // Unloads while the derived fixture and the journal still exist, as components may refer to
    // both.
    void TearDown() override { engine.scenes().unload(); }

    void load() { test_world.load("Park"); }
    void steps(int n) { test_world.frames(n, kStep); }
    platform::Scene& scene() { return test_world.scene(); }
    platform::PhysicsWorld& world() { return *platform::PhysicsWorld::of(scene()); }
    platform::GameObject& object(const std::string& name) { return test_world.object(name); }

    static platform::Collider& box(platform::GameObject& o, platform::Vec3 size, bool trigger = false) {
        return o.add_component<platform::Collider>(platform::ColliderShape::Box, size, trigger);
    }
    // The radius travels in the x of the size vector; y and z are left at zero.
    static platform::Collider& sphere(platform::GameObject& o, float radius, bool trigger = false) {
        return o.add_component<platform::Collider>(platform::ColliderShape::Sphere, platform::Vec3{radius, 0, 0},
                                                   trigger);
    }
    static platform::Rigidbody& kinematic(platform::GameObject& o) {
        auto& rb = o.add_component<platform::Rigidbody>();
        rb.is_kinematic = true;
        return rb;
    }

    std::function<void(platform::Scene&)> build = [](platform::Scene&) {};
    // Declared before test_world and so destroyed after it: recorders in the scene hold a
    // reference to this vector.
    std::vector<std::string> journal;
    TestWorld test_world{TestWorld::physics<platform::PhysicsWorld>()};
    platform::Engine& engine = test_world.engine();
};
