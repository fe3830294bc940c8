#include "app/ScenarioRunner.h"

// Placeholder until the scenario language lands: every file is refused.
ScenarioParseResult parse_scenario_file(const std::string& path) {
    return {{}, path + ":1: scenarios are not supported yet"};
}
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string&) {
    return {{}, file + ":1: scenarios are not supported yet"};
}
void apply_scenario_prelude(const Scenario&, GameApp&) {}
ScenarioExecution::ScenarioExecution(const Scenario&, GameApp&) : state_(nullptr) {}
ScenarioExecution::~ScenarioExecution() = default;
long long ScenarioExecution::advance() { return 0; }
int ScenarioExecution::exit_code() const { return 2; }
int run_scenario(const Scenario&, GameApp&) { return 2; }
