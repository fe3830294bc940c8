#pragma once

#include <string>

#include "app/Scenario.h"
#include "app/ScenarioExecution.h"
#include "app/ScenarioParser.h"

class GameApp;

// The set-store lines at the top of the file, written before the first scene
// loads. Fails, naming the line, when the store refused one.
platform::Expected<void> apply_scenario_prelude(const Scenario& scenario, GameApp& app);

// Headless: runs the whole scenario at 1/fps; returns the exit code.
int run_scenario(const Scenario& scenario, GameApp& app);
