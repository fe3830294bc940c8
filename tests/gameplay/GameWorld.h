#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// An engine for one test with a log kept in memory and the game's
// process-wide state fresh; frames run at 60 per second unless asked.
// The scenes a test needs are set up by the world built on it.
class GameWorld {
public:
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return *engine_->scenes().current(); }
    void frames(int count, float dt = 1.0f / 60.0f);
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::vector<std::string> plain_log() const;
    std::vector<std::string> error_log() const;
    bool logged(const std::string& text) const;

protected:
    GameWorld();
    ~GameWorld();

private:
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<platform::MemoryLogSink> log_;
};
