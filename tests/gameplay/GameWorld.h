#pragma once

#include <string>
#include <vector>

#include "Tapped.h"
#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// A test world with the game's process-wide state fresh; frames run at 60
// per second unless asked.
// The scenes a test needs are set up by the world built on it.
class GameWorld {
public:
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    platform::Engine& engine() { return world_.engine(); }
    platform::Scene& scene() { return world_.scene(); }
    void frames(int count, float dt = TestWorld::kFrame) { world_.frames(count, dt); }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::vector<std::string> plain_log() const { return world_.plain_lines(); }
    std::vector<std::string> error_log() const { return world_.errors(); }
    bool logged(const std::string& text) const;

    // A finger's tap on the button at PATH, as a child's would land; it fails
    // saying why when no finger reaches the button (a dialogue in front...).
    ::testing::AssertionResult press(const std::string& path) { return tapped(world_.tap(path)); }
    TestWorld::Tap tap(const std::string& path) { return world_.tap(path); }
    // The button's handlers run where no finger reaches it; see TestWorld::click.
    bool click(const std::string& path) { return world_.click(path); }

protected:
    GameWorld();
    ~GameWorld() = default;
    TestWorld& world() { return world_; }

private:
    TestWorld world_;
};
