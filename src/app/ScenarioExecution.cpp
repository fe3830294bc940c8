/*
 * Plays the lines in order from next_ and hands control back whenever frames are due, so the
 * caller's loop owns the timing. It starts behind the prelude, which is left to others to apply.
 * The first failure stores its message and ends the run for good.
 */
#include "app/ScenarioExecution.h"

#include <cmath>
#include <iostream>

#include "app/GameApp.h"
#include "app/ScenarioActions.h"
#include "app/ScenarioChecks.h"
#include "app/ScenarioCommands.h"

ScenarioExecution::ScenarioExecution(const Scenario& scenario, GameApp& app)
    : scenario_(scenario), app_(app), context_(app), next_(scenario.prelude) {}

long long ScenarioExecution::frames_for(const ScenarioLine& line) const {
    if (line.command == "run") return as_whole(line.args[0]);
    // At 60 fps, 0.5 seconds gives 30 frames; fractions go to the nearest whole frame.
    return std::llround(as_number(line.args[0]) * app_.options().fps);
}

long long ScenarioExecution::advance() {
    while (!over_ && next_ < scenario_.lines.size()) {
        // Moved on before the line acts, so the next call resumes after a run or wait.
        const ScenarioLine& line = scenario_.lines[next_++];
        const ScenarioCommand* command = find_scenario_command(line.command);
        if (command->acting && context_.app_has_quit()) {
            fail(line, {"the app still running, so that this line can act", "the app has quit"});
            break;
        }
        if (line.command == "run" || line.command == "wait") {
            const long long frames = frames_for(line);
            // Zero frames must not be returned, since 0 tells the caller the scenario is over.
            if (frames > 0) return frames;
            continue;
        }
        const auto failure = command->acting ? ScenarioActions::act(line, context_)
                                             : ScenarioChecks::check(line, context_);
        if (failure) fail(line, *failure);
    }
    over_ = true;
    return 0;
}

void ScenarioExecution::fail(const ScenarioLine& line, const ScenarioFailure& why) {
    failure_ = scenario_.file + ":" + std::to_string(line.line) + ": " + line.source + "\n  expected: " +
               why.expected + "\n  found:    " + why.found;
    std::cerr << failure_ << "\n";
    exit_code_ = 1;
    over_ = true;
}
