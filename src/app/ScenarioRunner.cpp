/*
 * Plays a parsed scenario against the game: the prelude's lines are carried out directly, without
 * running a frame, and the rest are driven by a loop. Each pass asks the execution whether to go
 * on, runs one engine frame of fixed length and then tells the execution it is done.
 */
#include "app/ScenarioRunner.h"

#include <optional>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/ScenarioActions.h"
#include "app/ScenarioContext.h"
#include "platform/core/Engine.h"

platform::Expected<void> apply_scenario_prelude(const Scenario& scenario, GameApp& app) {
    ScenarioContext context(app);
    for (std::size_t i = 0; i < scenario.prelude; ++i) {
        const ScenarioLine& line = scenario.lines[i];
        if (const auto failure = ScenarioActions::act(line, context)) {
            return platform::Failure{scenario.file + ":" + std::to_string(line.line) + ": " + line.source + ": " +
                                     failure->found};
        }
    }
    return {};
}

int run_scenario(const Scenario& scenario, GameApp& app) {
    ScenarioExecution execution(scenario, app);
    const float dt = 1.0f / static_cast<float>(app.options().fps);
    platform::Engine& engine = app.engine();
    // --frames / --seconds end the run as a quit would: later checks still
    // run against the final state.
    const std::optional<long long> limit = app.options().frame_limit();
    long long frames_run = 0;
    while (execution.next_frame()) {
        if (limit && frames_run >= *limit) {
            // No frame runs in this pass, yet the loop goes on until next_frame says stop. With a
            // limit of 2, the third pass comes here.
            engine.finish_quit();
            continue;
        }
        if (QuitSignals::requested()) engine.quit();
        engine.frame(dt);
        ++frames_run;
        execution.frame_done();
    }
    return execution.exit_code();
}
