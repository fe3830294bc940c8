#pragma once

#include <string>

// Why a scenario line did not hold: what it wanted and what the game showed.
struct ScenarioFailure {
    std::string expected;
    std::string found;
};
