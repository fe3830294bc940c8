#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "scenario/Scenario.h"
#include "scenario/ScenarioFailure.h"

class ScenarioContext;

// Fingers on the screen, through the same pointer routing as a window's:
// press and tap, hold and release, and the start and steps of a drag.
namespace ScenarioTouch {

using Outcome = std::optional<ScenarioFailure>;

// Where a place (a PATH, or X Y) at args[at] puts a finger; `at` moves past
// it. With `reach`, a PATH's widget must be one a finger can reach there.
struct Point {
    std::string name;  // as written: the PATH, or "X Y"
    float x = 0.0f;
    float y = 0.0f;
};
Outcome locate(const ScenarioLine& line, std::size_t& at, ScenarioContext& c, bool reach, Point& out);

Outcome press(const ScenarioLine& line, ScenarioContext& c);
Outcome tap(const ScenarioLine& line, ScenarioContext& c);
Outcome hold(const ScenarioLine& line, ScenarioContext& c);
Outcome release(const ScenarioLine& line, ScenarioContext& c);

// A drag's finger: put down at its start (or the finger already held there),
// moved a share of the way at each frame, lifted at the end unless it was held.
struct Drag {
    std::string finger;
    float from_x = 0.0f, from_y = 0.0f, to_x = 0.0f, to_y = 0.0f;
    bool lift = true;
    long long frames = 0;
    long long done = 0;
};
Outcome start_drag(const ScenarioLine& line, ScenarioContext& c, Drag& drag);
// Before each of its frames.
void step_drag(Drag& drag, ScenarioContext& c);
// After its last frame, or at once for a drag over 0 s.
void end_drag(const Drag& drag, ScenarioContext& c);

}  // namespace ScenarioTouch
