#pragma once

#include <string>
#include <vector>

class GameApp;

// One line of a scenario file, split into its command and arguments
// (quoted texts unescaped).
struct ScenarioLine {
    int line = 0;
    std::string command;
    std::vector<std::string> args;
};

struct Scenario {
    std::string file;
    std::vector<ScenarioLine> lines;
};

struct ScenarioParseResult {
    Scenario scenario;
    std::string error;  // "FILE:LINE: message" when the file is malformed
};

ScenarioParseResult parse_scenario_file(const std::string& path);
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text);

// The set-store lines at the top of the file, applied before the first scene loads.
void apply_scenario_prelude(const Scenario& scenario, GameApp& app);

// Carries out a scenario step by step, so that a headless loop and the
// window's real-time loop can both drive it.
class ScenarioExecution {
public:
    ScenarioExecution(const Scenario& scenario, GameApp& app);
    ~ScenarioExecution();
    ScenarioExecution(const ScenarioExecution&) = delete;
    ScenarioExecution& operator=(const ScenarioExecution&) = delete;

    // Runs lines until one asks for frames; returns how many frames to run
    // before the next call, or 0 when the scenario is over.
    long long advance();
    // 0 all held, 1 an expectation failed (message printed on stderr).
    int exit_code() const;

private:
    struct State;
    State* state_;
};

// Headless: runs the whole scenario at 1/fps; returns the exit code.
int run_scenario(const Scenario& scenario, GameApp& app);
