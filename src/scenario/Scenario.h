#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One argument of a scenario line, quotes and escapes already removed.
struct ScenarioArg {
    std::string text;
    // Written with a trailing unescaped '*': a log text then matches every
    // entry that begins with the text before the star.
    bool open_ended = false;
    bool quoted = false;
};

// One command line of a scenario file.
struct ScenarioLine {
    int line = 0;
    std::string command;
    std::vector<ScenarioArg> args;
    std::string source;  // the line as written, for messages
    // The checking line that `until` waits for, when it waits for one.
    std::vector<ScenarioLine> inner;
    // repeat: the index of its end; end: the index of its repeat.
    std::size_t partner = 0;
};

// A `# each: KEY V1 V2 ...` line: the file plays once per value, each time
// with KEY stored as that value first ("-": KEY left unwritten).
struct ScenarioEach {
    int line = 0;
    std::string key;
    std::vector<std::string> values;
    // As test names and data dirs write a value: KEY=V, KEY=none for "-".
    static std::string label(const std::string& key, const std::string& value);
};

struct Scenario;

// A `# then: FILE KEY=VALUE ...` line: once the run has passed, the game
// starts again on the same data dir and plays FILE (a `.then` file beside
// this one), in which `@KEY@` stands for VALUE.
struct ScenarioThen {
    int line = 0;
    std::string file;  // as found: this file's folder and the name given
    std::vector<std::pair<std::string, std::string>> values;
    std::shared_ptr<const Scenario> scenario;  // FILE read and checked, its values put in
};

// The comment lines at the top of a file that say how it is played and
// what its run must end with.
struct ScenarioHeader {
    // `# args: ...`: more command-line options (of those a scenario may give).
    std::vector<std::string> args;
    int args_line = 0;
    // `# exit: N`: the exit code the run must end with (0 when not given).
    std::optional<int> exit;
    int exit_line = 0;
    // `# stderr: TEXT` lines: texts the run must print on stderr, with their lines.
    std::vector<std::pair<int, std::string>> stderr_texts;

    // Whether the run's end is checked against more than its own exit code.
    bool expects_outcome() const { return exit.has_value() || !stderr_texts.empty(); }
};

struct Scenario {
    std::string file;
    ScenarioHeader header;
    std::vector<ScenarioLine> lines;
    // The set-store lines at the top of the file, applied before the first frame.
    std::size_t prelude = 0;
    std::optional<ScenarioEach> each;
    // The `# each:` value these lines are for.
    std::optional<std::string> each_value;
    // Played in turn after a passing run, each by the game started again.
    std::vector<ScenarioThen> thens;
};

// The longest wait a line may ask for, in seconds: about 31 years, so that
// any frame rate's count of frames stays exact.
inline constexpr double kMaxScenarioSeconds = 1e9;

// The numbers of a line the parser has already checked.
long long as_whole(const ScenarioArg& arg);
double as_number(const ScenarioArg& arg);
// Read straight as a float, so that a written float value compares exactly.
float as_float(const ScenarioArg& arg);
// True when the word is a finite decimal number.
bool is_number(const ScenarioArg& arg);
