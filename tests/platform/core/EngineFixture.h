#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// An engine with a memory log and a build list made by each test; frames run
// at a fixed 1/60 s unless a test asks otherwise.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineFixture() : log(std::make_shared<platform::MemoryLogSink>()) { engine.log().add_sink(log); }
    // The scene ends while the test's own members, which its components write to, still live.
    void TearDown() override { engine.scenes().unload(); }

    // Scene i of the build list is named names[i] and built by builders[i].
    void set_scenes(std::vector<std::pair<std::string, std::function<void(platform::Scene&)>>> scenes) {
        std::vector<platform::SceneDefinition> list;
        for (auto& [name, build] : scenes) list.push_back({{name}, build});
        engine.scenes().set_build_list(std::move(list));
    }
    void load(const std::string& name) { engine.scenes().load_now(name); }
    platform::Scene& scene() { return *engine.scenes().current(); }
    void run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : log->entries()) {
            if (e.level == platform::LogLevel::Error) out.push_back(e.text);
        }
        return out;
    }

    std::vector<std::string> journal;  // for probes; outlives the engine
    platform::Engine engine;
    std::shared_ptr<platform::MemoryLogSink> log;
};
