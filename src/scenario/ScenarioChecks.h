#pragma once

#include <optional>

#include "scenario/Scenario.h"
#include "scenario/ScenarioFailure.h"

class ScenarioContext;

// The checking lines of the scenario language (expect-...).
class ScenarioChecks {
public:
    static bool handles(const std::string& command);
    // Nothing when the line holds.
    static std::optional<ScenarioFailure> check(const ScenarioLine& line, ScenarioContext& context);
};
