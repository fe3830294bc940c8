#pragma once

#include <optional>

#include "scenario/Scenario.h"
#include "scenario/ScenarioFailure.h"

class ScenarioContext;

// The acting lines that work between frames, at once (all but run and wait,
// which the execution turns into frames).
class ScenarioActions {
public:
    static bool handles(const std::string& command);
    // Nothing when the line could act.
    static std::optional<ScenarioFailure> act(const ScenarioLine& line, ScenarioContext& context);
};
