#pragma once

#include <string>

#include "app/Scenario.h"

struct ScenarioParseResult {
    Scenario scenario;
    std::string error;  // "FILE:LINE: message" when the file is malformed
};

// Reads a scenario and checks every line's command and arguments, so that a
// malformed file is refused before the game starts.
ScenarioParseResult parse_scenario_file(const std::string& path);
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text);
