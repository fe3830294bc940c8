#include "app/GameMain.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameIdentity.h"
#include "app/GameWindow.h"
#include "app/QuitSignals.h"
#include "app/ScenarioRunner.h"
#include "app/StateHash.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"

namespace {

// One run of the game, with the scenario (one `# each:` value's lines) if any.
int run_once(CommandLine options, const Scenario* scenario) {
    if (!options.headless && !window_support_available()) {
        std::cerr << "funpark: this build has no window support; running headless\n";
        options.headless = true;
    }
    platform::Expected<std::unique_ptr<GameApp>> started = GameApp::start(options);
    if (!started) {
        std::cerr << "funpark: " << started.error() << "\n";
        return 2;
    }
    GameApp& app = **started;
    if (scenario != nullptr) {
        if (const auto prelude = apply_scenario_prelude(*scenario, app); !prelude) {
            std::cerr << "funpark: " << prelude.error() << "\n";
            return 2;
        }
    }
    if (!app.load_first_scene()) {
        std::cerr << "funpark: --scene: no scene named '" << options.scene << "'\n";
        return 2;
    }
    int code = 0;
    if (options.headless) {
        QuitSignals::install();
        if (scenario != nullptr) {
            code = run_scenario(*scenario, app);
        } else {
            app.run_headless(options.frame_limit());
        }
    } else {
        code = run_in_window(app, scenario);
    }
    if (const auto recorded = app.finish_recording(); !recorded) {
        std::cerr << "funpark: " << recorded.error() << "\n";
        code = 2;
    }
    // The state the run ended in, before the app is taken down.
    if (options.state_hash) std::cout << "state hash " << state_hash_text(app.engine()) << "\n";
    if (app.killed()) {
        // As a killed process: no quit notifications, no queued writes, no
        // scene taken down; only what is on disk already stays.
        if (const auto output = app.output_status(); !output) {
            std::cerr << "funpark: " << output.error() << "\n";
            code = 2;
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    app.shut_down();
    if (const auto output = app.output_status(); !output) {
        std::cerr << "funpark: " << output.error() << "\n";
        return 2;
    }
    return code;
}

// `run` in a process of its own, as a game started afresh: nothing a run
// before it left in this process's memory reaches it. Its exit code.
template <class Run>
int in_own_process(const std::string& what, Run run) {
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0) {
        std::cerr << "funpark: cannot start " << what << "\n";
        return 2;
    }
    if (child == 0) {
        const int code = run();
        std::cout.flush();
        std::exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// The run, then each `# then:` file on the same data dir, each by the game
// started again with the same command line; the first that fails ends it.
int run_with_thens(const CommandLine& options, const Scenario& scenario) {
    if (scenario.thens.empty()) return run_once(options, &scenario);
    int code = in_own_process("the run of " + options.script, [&] { return run_once(options, &scenario); });
    if (code != 0) return code;
    for (const ScenarioThen& then : scenario.thens) {
        // What belongs to the first run alone stays with it.
        CommandLine again = options;
        again.script = then.file;
        again.each.reset();
        again.record.clear();
        again.screenshot.clear();
        again.at_frame.reset();
        code = in_own_process(then.file, [&] { return run_once(again, then.scenario.get()); });
        if (code != 0) {
            std::cerr << "funpark: " << then.file << " (after " << options.script << "): exit code " << code << "\n";
            return code;
        }
    }
    return 0;
}

// A file with a `# each:` line and no --each: every value in turn, each in
// a process and a data dir of its own (DIR/KEY=V), as ctest plays them.
int run_every_value(const CommandLine& options, const ScenarioEach& each) {
    std::filesystem::path base;
    try {
        base = platform::default_data_dir(options.data_dir.empty() ? nullptr : options.data_dir.c_str(),
                                          game_identity::kDataDirName);
    } catch (const platform::DataDirError& e) {
        std::cerr << "funpark: " << e.what() << "\n";
        return 2;
    }
    int worst = 0;
    for (const std::string& value : each.values) {
        CommandLine one = options;
        one.each = value;
        one.data_dir = (base / ScenarioEach::label(each.key, value)).string();
        const int code = in_own_process("the run with " + ScenarioEach::label(each.key, value), [&] {
            ScenarioParseResult parsed = parse_scenario_file(one.script, one.each);
            if (!parsed) std::cerr << "funpark: " << parsed.error() << "\n";
            return parsed ? run_with_thens(one, *parsed) : 2;
        });
        if (code != 0) {
            std::cerr << "funpark: " << options.script << ": the run with " << ScenarioEach::label(each.key, value)
                      << " ended with exit code " << code << "\n";
        }
        worst = std::max(worst, code == 1 ? 1 : (code == 0 ? 0 : 2));
    }
    return worst;
}

}  // namespace

int run_game(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    platform::Expected<CommandLine> parsed_options = parse_command_line(args);
    if (!parsed_options) {
        std::cerr << "funpark: " << parsed_options.error() << "\n" << command_line_usage();
        return 2;
    }
    const CommandLine& options = *parsed_options;
    if (options.help) {
        std::cout << command_line_usage();
        return 0;
    }

    std::optional<Scenario> scenario;
    if (!options.script.empty()) {
        ScenarioParseResult parsed = parse_scenario_file(options.script, options.each);
        if (!parsed) {
            std::cerr << "funpark: " << parsed.error() << "\n";
            return 2;
        }
        if (parsed->each && !options.each) return run_every_value(options, *parsed->each);
        scenario = std::move(*parsed);
    }
    return scenario ? run_with_thens(options, *scenario) : run_once(options, nullptr);
}
