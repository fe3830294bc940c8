#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

namespace platform {
class GameObject;
class KeyValueStore;
class UiInput;
}  // namespace platform

// The engine a test runs on: a log kept in memory, scenes the test builds,
// frames of a fixed 1/60 s unless it asks otherwise, the store the engine
// starts with (in memory), the widgets' input as a window installs it (taps
// and the back key) and, when asked for, a physics world in every scene.
// The fixtures of the engine's floors and of the game build on it.
//
// It needs the engine's core and its widgets; a test that asks for the
// store or a physics world links the floor that answers.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    using Builder = std::function<void(platform::Scene&)>;
    using SystemFactory = std::function<std::unique_ptr<platform::SceneSystem>(platform::Scene&)>;

    // Every scene gets a `World` (the physics world) of its own.
    template <class World>
    static SystemFactory physics() {
        return [](platform::Scene& scene) { return std::make_unique<World>(scene); };
    }

    explicit TestWorld(SystemFactory physics = {});
    // The scene ends first, while what its components point at still lives.
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::Engine& engine() { return engine_; }
    platform::KeyValueStore& store() { return engine_.store(); }

    // Scene i of the build list is named scenes[i].first.
    void set_scenes(std::vector<std::pair<std::string, Builder>> scenes);
    // A build list made elsewhere, such as the one a game ships with.
    void set_build_list(std::vector<platform::SceneDefinition> scenes) {
        engine_.scenes().set_build_list(std::move(scenes));
    }
    void load(const std::string& name) { engine_.scenes().load_now(name); }
    platform::Scene& scene() { return *engine_.scenes().current(); }
    // The one object at PATH in the running scene ("Name" or "Parent/Child",
    // inactive ones too); throws saying why when none or several match.
    platform::GameObject& object(const std::string& path);

    // What a tap did.
    struct Tap {
        bool clicked = false;  // the finger's release clicked the button
        // Why not, when it did not: no such object, no button on it, or what
        // keeps a finger off it ("Exit_Panel covers LoadScene3 at 960,575").
        std::string problem;
        explicit operator bool() const { return clicked; }
    };
    // A finger's tap on the button at PATH where a child would put it (the
    // centre of the button as drawn), through the pointer routing a window's
    // touches take. Nothing is touched when no finger can reach the button.
    Tap tap(const std::string& path);
    // Runs the handlers of the button at PATH as Button::click does, where no
    // finger could reach it (under a dialogue, off the screen, not drawn):
    // for a test of the handler itself. False when it is not active or not
    // interactable; throws when there is no such button.
    bool click(const std::string& path);
    // The widgets' input the engine has: a test's own fingers and drags go here.
    platform::UiInput& ui();

    void frames(int count, float dt = kFrame);
    // Frames until the game clock reaches `seconds`.
    void run_until(double seconds);

    const std::shared_ptr<platform::MemoryLogSink>& log() const { return log_; }
    std::vector<std::string> plain_lines() const { return lines(platform::LogLevel::Plain); }
    std::vector<std::string> errors() const { return lines(platform::LogLevel::Error); }
    // Plain lines written since the last call (all of them on the first).
    std::vector<std::string> take_plain_lines();

private:
    std::vector<std::string> lines(platform::LogLevel level) const;

    platform::Engine engine_;
    std::shared_ptr<platform::MemoryLogSink> log_ = std::make_shared<platform::MemoryLogSink>();
    std::size_t plain_read_ = 0;
    std::int64_t fingers_ = 0;
};
