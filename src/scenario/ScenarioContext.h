#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "scenario/ScenarioFailure.h"
#include "scenario/ScenarioGame.h"

struct ScenarioLine;
namespace platform {
class Component;
class GameObject;
struct DeclaredType;
}  // namespace platform

// What the lines of one scenario share while it runs: the game, where each
// ordered expectation (log, events, ads, addresses) goes on from, and the
// fingers that are down.
class ScenarioContext {
public:
    explicit ScenarioContext(ScenarioGame game) : game_(std::move(game)) {}

    const ScenarioGame& game() const { return game_; }
    platform::Engine& engine() { return game_.engine; }
    platform::UiInput& ui() { return game_.ui; }
    // The quit has taken effect: no more frames, no more acting lines.
    bool app_has_quit();

    // The one object at PATH in the running scene; null with the failure filled in.
    platform::GameObject* object(const std::string& path, std::optional<ScenarioFailure>& failure);
    // The component a `PATH Component.member` pair of a line names (the
    // parser has checked that the type declares the member).
    struct Member {
        const platform::DeclaredType* type = nullptr;
        std::string name;  // the member's
        platform::Component* component = nullptr;
    };
    std::optional<Member> member(const ScenarioLine& line, std::optional<ScenarioFailure>& failure);

    // Index of the first entry after the one the last expectation of its
    // kind matched; each kind has its own.
    std::size_t log_cursor = 0;
    std::size_t event_cursor = 0;
    std::size_t ad_cursor = 0;
    std::size_t url_cursor = 0;

    // A finger put down by hold (or a drag still moving), named as the line
    // wrote where it went down: a PATH, or "X Y".
    struct Finger {
        std::int64_t pointer = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    std::map<std::string, Finger> fingers;
    // The pointer of a new finger, well clear of the mouse and a window's fingers.
    std::int64_t new_pointer() { return kTapFinger + ++fingers_made_; }
    static constexpr std::int64_t kTapFinger = std::int64_t{1} << 40;

private:
    ScenarioGame game_;
    std::int64_t fingers_made_ = 0;
};
