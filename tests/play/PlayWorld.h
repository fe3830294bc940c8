#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// An engine with one scene made by the test's own builder, a log kept in
// memory and fresh process-wide state; frames run at 60 per second.
class PlayWorld {
public:
    using Builder = std::function<void(platform::Scene&)>;

    // Extra names lead to scenes with nothing in them, so that loads can be seen.
    explicit PlayWorld(Builder build, std::vector<std::string> other_scenes = {}, bool physics = false);
    ~PlayWorld();

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return *engine_->scenes().current(); }
    void frames(int count, float dt = 1.0f / 60.0f);
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::vector<std::string> plain_log() const;
    std::vector<std::string> error_log() const;
    bool logged(const std::string& text) const;

private:
    std::unique_ptr<platform::Engine> engine_;
    std::shared_ptr<platform::MemoryLogSink> log_;
};
