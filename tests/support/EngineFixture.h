#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"

// A test world as a GoogleTest fixture: the build list made by each test,
// frames at a fixed 1/60 s unless a test asks otherwise.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = TestWorld::kFrame;

    // The scene ends while the test's own members, which its components write to, still live.
    void TearDown() override { engine.scenes().unload(); }

    // Scene i of the build list is named names[i] and built by builders[i].
    void set_scenes(std::vector<std::pair<std::string, std::function<void(platform::Scene&)>>> scenes) {
        world.set_scenes(std::move(scenes));
    }
    void load(const std::string& name) { world.load(name); }
    platform::Scene& scene() { return world.scene(); }
    void run(int frames, float dt = kFrame) { world.frames(frames, dt); }
    std::vector<std::string> errors() const { return world.errors(); }

    std::vector<std::string> journal;  // for probes; outlives the engine
    TestWorld world;
    platform::Engine& engine = world.engine();
    std::shared_ptr<platform::MemoryLogSink> log = world.log();
};
