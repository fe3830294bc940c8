#include "app/GameMain.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/ScenarioRunner.h"
#include "desktop/WindowRunner.h"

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
        ScenarioParseResult parsed = parse_scenario_file(options.script);
        if (!parsed.error.empty()) {
            std::cerr << "funpark: " << parsed.error << "\n";
            return 2;
        }
        scenario = std::move(parsed.scenario);
    }

    if (!options.headless && !window_support_available()) {
        std::cerr << "funpark: this build has no window support; running headless\n";
        options.headless = true;
    }

    try {
        GameApp app(options);
        if (scenario) {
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
            if (scenario) {
                code = run_scenario(*scenario, app);
            } else {
                app.run_headless(options.frame_limit());
            }
        } else {
            code = run_in_window(app, scenario ? &*scenario : nullptr);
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
