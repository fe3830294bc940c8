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
#include "app/QuitSignals.h"
#include "app/ScenarioRunner.h"
#include "app/StateHash.h"
#include "app/GameWindow.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirError.h"

namespace {

// One run of the game, with the scenario (one `# each:` value's lines) if any.
int run_once(CommandLine options, const Scenario* scenario) {
    if (!options.headless && !window_support_available()) {
        std::cerr << "funpark: this build has no window support; running headless\n";
        options.headless = true;
    }
    try {
        GameApp app(options);
        if (scenario != nullptr) {
            if (const std::string error = apply_scenario_prelude(*scenario, app); !error.empty()) {
                std::cerr << "funpark: " << error << "\n";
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
        if (const std::string error = app.finish_recording(); !error.empty()) {
            std::cerr << "funpark: " << error << "\n";
            code = 2;
        }
        // The state the run ended in, before the app is taken down.
        if (options.state_hash) std::cout << "state hash " << state_hash_text(app.engine()) << "\n";
        if (app.killed()) {
            // As a killed process: no quit notifications, no queued writes, no
            // scene taken down; only what is on disk already stays.
            if (const std::string problem = app.output_problem(); !problem.empty()) {
                std::cerr << "funpark: " << problem << "\n";
                code = 2;
            }
            std::cout.flush();
            std::cerr.flush();
            std::fflush(nullptr);
            std::_Exit(code);
        }
        app.shut_down();
        if (const std::string problem = app.output_problem(); !problem.empty()) {
            std::cerr << "funpark: " << problem << "\n";
            return 2;
        }
        return code;
    } catch (const GameAppError& e) {
        std::cerr << "funpark: " << e.message << "\n";
        return 2;
    }
}

// A file with a `# each:` line and no --each: every value in turn, each in
// a process and a data dir of its own (DIR/KEY=V), as ctest plays them.
int run_every_value(const CommandLine& options, const ScenarioEach& each) {
    std::filesystem::path base;
    try {
        base = platform::default_data_dir(options.data_dir.empty() ? nullptr : options.data_dir.c_str());
    } catch (const platform::DataDirError& e) {
        std::cerr << "funpark: " << e.what() << "\n";
        return 2;
    }
    int worst = 0;
    for (const std::string& value : each.values) {
        CommandLine one = options;
        one.each = value;
        one.data_dir = (base / ScenarioEach::label(each.key, value)).string();
        std::cout.flush();
        std::cerr.flush();
        const pid_t child = fork();
        if (child < 0) {
            std::cerr << "funpark: cannot start the run with " << ScenarioEach::label(each.key, value) << "\n";
            return 2;
        }
        if (child == 0) {
            ScenarioParseResult parsed = parse_scenario_file(one.script, one.each);
            const int code = parsed.error.empty() ? run_once(one, &parsed.scenario) : 2;
            if (!parsed.error.empty()) std::cerr << "funpark: " << parsed.error << "\n";
            std::cout.flush();
            std::exit(code);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 2;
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
    CommandLine options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = parse_command_line(args, options)) {
        std::cerr << "funpark: " << error->message << "\n" << command_line_usage();
        return 2;
    }
    if (options.help) {
        std::cout << command_line_usage();
        return 0;
    }

    std::optional<Scenario> scenario;
    if (!options.script.empty()) {
        ScenarioParseResult parsed = parse_scenario_file(options.script, options.each);
        if (!parsed.error.empty()) {
            std::cerr << "funpark: " << parsed.error << "\n";
            return 2;
        }
        if (parsed.scenario.each && !options.each) return run_every_value(options, *parsed.scenario.each);
        scenario = std::move(parsed.scenario);
    }
    return run_once(options, scenario ? &*scenario : nullptr);
}
