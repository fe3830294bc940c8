#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/ScenarioFailure.h"

class GameApp;
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

// What the lines of one scenario share while it runs: the app, and where
// each ordered expectation (log, events, ads, addresses) goes on from.
class ScenarioContext {
public:
    explicit ScenarioContext(GameApp& app) : app_(app) {}

    GameApp& app() { return app_; }
    platform::Engine& engine();
    // The quit has taken effect: no more frames, no more acting lines.
    bool app_has_quit();

    // The one object at PATH in the running scene; null with the failure filled in.
    platform::GameObject* object(const std::string& path, std::optional<ScenarioFailure>& failure);

    // Index of the first entry after the one the last expectation of its
    // kind matched; each kind has its own.
    std::size_t log_cursor = 0;
    std::size_t event_cursor = 0;
    std::size_t ad_cursor = 0;
    std::size_t url_cursor = 0;

private:
    GameApp& app_;
};
