#include "scenario/ScenarioRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "scenario/ScenarioParser.h"

namespace {

int exit_code_of(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// `run` in a process of its own, as a game started afresh: nothing a run
// before it left in this process's memory reaches it. With `kept`, its
// stderr is kept there too, as well as shown. Its exit code.
template <class Run>
int in_own_process(const std::string& what, Run run, std::string* kept = nullptr) {
    int err[2] = {-1, -1};
    if (kept != nullptr && pipe(err) != 0) {
        std::cerr << "funpark: cannot start " << what << "\n";
        return 2;
    }
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0) {
        std::cerr << "funpark: cannot start " << what << "\n";
        return 2;
    }
    if (child == 0) {
        if (kept != nullptr) {
            close(err[0]);
            dup2(err[1], STDERR_FILENO);
            close(err[1]);
        }
        const int code = run();
        std::cout.flush();
        std::cerr.flush();
        std::exit(code);
    }
    if (kept != nullptr) {
        close(err[1]);
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(err[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            kept->append(buffer, static_cast<std::size_t>(n));
            std::cerr.write(buffer, n);
        }
        close(err[0]);
    }
    return exit_code_of(child);
}

// The end of a run against what the file's header expects of it: 0 when it
// ended with its `# exit:` code and printed every `# stderr:` text.
int judge(const Scenario& file, int code, const std::string& printed) {
    const ScenarioHeader& expected = file.header;
    const int wanted = expected.exit.value_or(0);
    const auto at = [&](int line) {
        return "funpark: " + file.file + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
    };
    std::string wrong;
    if (code != wanted) {
        wrong += at(expected.exit_line) + "the run ended with exit code " + std::to_string(code) + ", not " +
                 std::to_string(wanted) + "\n";
    }
    for (const auto& [line, text] : expected.stderr_texts) {
        if (printed.find(text) != std::string::npos) continue;
        wrong += at(line) + "the run printed no \"" + text + "\" on stderr\n";
    }
    if (wrong.empty()) {
        std::cerr << "funpark: " << file.file << ": the run ended as its header expects (exit code " << code
                  << (expected.stderr_texts.empty() ? "" : ", every `# stderr:` text") << ")\n";
        return 0;
    }
    std::cerr << wrong;
    return code != wanted && code != 0 ? code : 1;
}

// `run`, judged by the header's `# exit:` and `# stderr:` lines when it has any.
template <class Run>
int judged(const Scenario& header, Run run) {
    if (!header.header.expects_outcome()) return run();
    std::string printed;
    const int code = in_own_process("the run of " + header.file, run, &printed);
    return judge(header, code, printed);
}

// The run, then each `# then:` file on the same data dir, each by the game
// started again; the first that fails ends it.
int play_with_thens(const Scenario& scenario, const std::optional<std::string>& data_dir,
                    const std::optional<std::string>& value, const PlayRun& play) {
    const ScenarioRun first{scenario, data_dir, value, false};
    if (scenario.thens.empty()) return play(first);
    int code = in_own_process("the run of " + scenario.file, [&] { return play(first); });
    if (code != 0) return code;
    for (const ScenarioThen& then : scenario.thens) {
        const ScenarioRun after{*then.scenario, data_dir, std::nullopt, true};
        code = in_own_process(then.file, [&] { return play(after); });
        if (code != 0) {
            std::cerr << "funpark: " << then.file << " (after " << scenario.file << "): exit code " << code << "\n";
            return code;
        }
    }
    return 0;
}

int play_one(const std::string& file, const std::optional<std::string>& value,
             const std::optional<std::string>& data_dir, const PlayRun& play) {
    ScenarioParseResult parsed = parse_scenario_file(file, value);
    if (!parsed) {
        std::cerr << "funpark: " << parsed.error() << "\n";
        return 2;
    }
    return play_with_thens(*parsed, data_dir, value, play);
}

}  // namespace

int play_scenario_file(const Scenario& header, const std::optional<std::string>& each_value,
                       const std::string& data_dir, const PlayRun& play) {
    const std::string& file = header.file;
    if (!header.each || each_value) {
        return judged(header, [&] { return play_one(file, each_value, std::nullopt, play); });
    }
    // Every value's run checked before any is played.
    if (ScenarioParseResult whole = parse_scenario_file(file); !whole) {
        const std::string message = "funpark: " + whole.error() + "\n";
        std::cerr << message;
        return header.header.expects_outcome() ? judge(header, 2, message) : 2;
    }
    // Each value in a process and a data dir of its own (DIR/KEY=V).
    int worst = 0;
    for (const std::string& value : header.each->values) {
        const std::string label = ScenarioEach::label(header.each->key, value);
        const std::string dir = (std::filesystem::path(data_dir) / label).string();
        const int code = in_own_process("the run with " + label, [&] {
            return judged(header, [&] { return play_one(file, value, dir, play); });
        });
        if (code != 0) {
            std::cerr << "funpark: " << file << ": the run with " << label << " ended with exit code " << code << "\n";
        }
        worst = std::max(worst, code == 1 ? 1 : (code == 0 ? 0 : 2));
    }
    return worst;
}
