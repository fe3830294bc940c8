#pragma once

#include <functional>
#include <optional>
#include <string>

#include "scenario/Scenario.h"

// One run of a scenario file, for the game to play in a game started afresh.
struct ScenarioRun {
    const Scenario& scenario;
    // A `# each:` value's run of a file played for every value: its own data
    // dir below the one given (DIR/KEY=V) and the value.
    std::optional<std::string> data_dir;
    std::optional<std::string> each_value;
    // A `# then:` file, played after its run on the same command line, less
    // what belongs to the first run alone.
    bool then = false;
};
// Plays one run; its exit code.
using PlayRun = std::function<int(const ScenarioRun&)>;

// Plays a scenario file as its header says, as a test runner would:
//  - with a `# each:` line and no `each_value`, every value's run in turn,
//    each in a process and a data dir of its own below `data_dir`; the
//    worst exit code counts;
//  - after a run that passed, each `# then:` file, each in a process of its
//    own on the same data dir (a game started again); the first that fails
//    ends it;
//  - with `# exit:` or `# stderr:` lines, each run (with its `# then:`
//    files) in a process whose stderr is kept and judged: 0 when it ended
//    with that code and printed those texts, else 1 (2 for a run that
//    ended with 2, a malformed file).
// `header` is the file's header, read already (its `# args:` are the
// caller's). The exit code.
int play_scenario_file(const Scenario& header, const std::optional<std::string>& each_value,
                       const std::string& data_dir, const PlayRun& play);
