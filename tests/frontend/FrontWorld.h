#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tapped.h"
#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

class AudioIM;

namespace platform {
class GameObject;
}  // namespace platform

// The whole game's build list on a test world with its memory store, the
// recording services and physics, driven one headless frame at a time.
// Every world starts from the process-wide state of a fresh launch.
class FrontWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    FrontWorld();
    ~FrontWorld();
    FrontWorld(const FrontWorld&) = delete;
    FrontWorld& operator=(const FrontWorld&) = delete;

    platform::Engine& engine() { return world_->engine(); }
    platform::Scene& scene() { return world_->scene(); }
    const std::string& scene_name() const { return world_->engine().scenes().current_name(); }

    // Loads at once, before any frame of it has run.
    void load(const std::string& scene_name);
    void frames(int count);
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // The one object at PATH ("Name" or "Parent/Child"); fails the test otherwise.
    platform::GameObject& obj(const std::string& path);
    bool active(const std::string& path) { return obj(path).active_in_hierarchy(); }
    // A finger's tap on the button at PATH, as a child's would land; it fails
    // saying why when no finger reaches the button (a dialogue in front...).
    ::testing::AssertionResult press(const std::string& path) { return tapped(world_->tap(path)); }
    TestWorld::Tap tap(const std::string& path) { return world_->tap(path); }
    // The button's handlers run where no finger reaches it; see TestWorld::click.
    bool click(const std::string& path) { return world_->click(path); }

    void set_store(const std::string& key, std::int32_t value);
    std::int32_t store(const std::string& key);

    // Plain log lines of the screens written since the last call.
    std::vector<std::string> take_log();
    const std::vector<std::string>& events() const;
    const std::vector<std::string>& urls() const;
    AudioIM& audio();
    // How often the scene's click voice was started so far.
    int clicks();

private:
    // Ended before the process-wide state is made fresh again.
    std::unique_ptr<TestWorld> world_;
};
