#pragma once

#include <string>
#include <vector>

// One argument of a scenario line, quotes and escapes already removed.
struct ScenarioArg {
    std::string text;
    // Written with a trailing unescaped '*': a log text then matches every
    // entry that begins with the text before the star.
    bool open_ended = false;
};

// One command line of a scenario file.
struct ScenarioLine {
    int line = 0;
    std::string command;
    std::vector<ScenarioArg> args;
    std::string source;  // the line as written, for messages
};

struct Scenario {
    std::string file;
    std::vector<ScenarioLine> lines;
    // The set-store lines at the top of the file, applied before the first frame.
    std::size_t prelude = 0;
};

// The numbers of a line the parser has already checked.
long long as_whole(const ScenarioArg& arg);
double as_number(const ScenarioArg& arg);
// Read straight as a float, so that a written float value compares exactly.
float as_float(const ScenarioArg& arg);
