#pragma once

#include <string_view>
#include <vector>

// What one argument of a scenario command must look like.
enum class ScenarioArgKind {
    Path,        // a scene object: NAME or NAME/NAME/...
    Word,        // any text: a scene name, a tag, a store key, a field name
    Text,        // a text to compare, usually quoted
    Count,       // a whole number from 0
    Int,         // a 32-bit signed whole number
    Number,      // a finite decimal number
    Seconds,     // a decimal number from 0
    Coordinate,  // a decimal number, or '_' for "not checked"
    Key,         // A..Z, SPACE, ESCAPE (and the arrow keys)
    Variable,    // a process-wide value by name; its value follows
    VarValue,    // the value of the variable before it
    SoundState,  // playing | stopped
};

// A command of the scenario language: acting lines drive the game,
// checking lines compare its state.
struct ScenarioCommand {
    std::string_view name;
    bool acting;
    std::vector<ScenarioArgKind> args;
};

const std::vector<ScenarioCommand>& scenario_commands();
// The command so named, or null.
const ScenarioCommand* find_scenario_command(std::string_view name);
std::string_view describe(ScenarioArgKind kind);
