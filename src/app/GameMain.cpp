#include "app/GameMain.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/GameApp.h"
#include "app/GameIdentity.h"
#include "app/GameWindow.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"
#include "scenario/ScenarioExecution.h"
#include "scenario/ScenarioGame.h"
#include "scenario/ScenarioParser.h"
#include "scenario/ScenarioRuns.h"

namespace {

// One run of the game, with the scenario (one `# each:` value's lines) if any.
int run_once(const CommandLine& options, const Scenario* scenario) {
    platform::Expected<std::unique_ptr<GameApp>> started = GameApp::start(options);
    if (!started) {
        std::cerr << "funpark: " << started.error() << "\n";
        return 2;
    }
    GameApp& app = **started;
    if (scenario != nullptr) {
        if (const auto prelude = ScenarioExecution::apply_prelude(*scenario, app.scenario_game()); !prelude) {
            std::cerr << "funpark: " << prelude.error() << "\n";
            return 2;
        }
    }
    if (!app.load_first_scene()) {
        std::cerr << "funpark: --scene: no scene named '" << options.scene << "'\n";
        return 2;
    }
    return options.headless ? run_headless(app, scenario) : run_in_window(app, scenario);
}

// The command line of one run of a scenario file.
CommandLine options_for(const CommandLine& options, const ScenarioRun& run) {
    CommandLine one = options;
    if (run.each_value) one.each = run.each_value;
    if (run.data_dir) one.data_dir = *run.data_dir;
    if (run.then) {
        // What belongs to the first run alone stays with it.
        one.script = run.scenario.file;
        one.each.reset();
        one.record.clear();
        one.screenshot.clear();
        one.at_frame.reset();
    }
    return one;
}

// A scenario file played as its header says: its `# args:` after the
// command line's, its runs, and what they must end with.
int play_script(const std::vector<std::string>& args, const CommandLine& given) {
    const ScenarioParseResult header = parse_scenario_header(given.script);
    if (!header) {
        std::cerr << "funpark: " << header.error() << "\n";
        return 2;
    }
    platform::Expected<CommandLine> options = parse_command_line(args, header->header.args);
    if (!options) {
        std::cerr << "funpark: " << given.script << ":" << header->header.args_line << ": " << options.error() << "\n";
        return 2;
    }
    // A file played for every `# each:` value keeps each run's data below the data dir.
    std::string base;
    if (header->each && !options->each) {
        try {
            base = platform::default_data_dir(options->data_dir.empty() ? nullptr : options->data_dir.c_str(),
                                              game_identity::kDataDirName)
                       .string();
        } catch (const platform::DataDirError& e) {
            std::cerr << "funpark: " << e.what() << "\n";
            return 2;
        }
    }
    return play_scenario_file(*header, options->each, base, [&](const ScenarioRun& run) {
        return run_once(options_for(*options, run), &run.scenario);
    });
}

}  // namespace

int run_game(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    platform::Expected<CommandLine> options = parse_command_line(args);
    if (!options) {
        std::cerr << "funpark: " << options.error() << "\n" << command_line_usage();
        return 2;
    }
    if (options->help) {
        std::cout << command_line_usage();
        return 0;
    }
    return options->script.empty() ? run_once(*options, nullptr) : play_script(args, *options);
}
