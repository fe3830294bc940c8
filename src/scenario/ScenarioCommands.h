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
    Seconds,     // a decimal number from 0, at most the longest run
    Coordinate,  // a decimal number, or '_' for "not checked"
    Key,         // A..Z, SPACE, ESCAPE, UP, DOWN, LEFT, RIGHT
    Variable,    // a process-wide value by name; its value follows
    VarValue,    // the value of the variable before it
    SoundCheck,  // playing | stopped | loop | no-loop | volume V | plays N
    Place,       // a PATH, or X Y on the 1920×1080 canvas (two words)
    Over,        // the word "over"
    Within,      // the word "within"
    Operation,   // Component.operation, as the game declares it
    CallArgs,    // the rest of the line: the operation's arguments
    Field,       // Component.field, as the game declares it
    FieldValue,  // a value of the field before it
    Texts,       // the rest of the line: any number of texts
    MaybeText,   // one text, or nothing
    MaybeWithin, // "within DEGREES", or nothing
    Condition,   // a quoted log text, or a checking line
    Boolean,     // true | false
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
// True when every argument of the command is one word, so that it takes a
// fixed number of them.
bool fixed_arity(const ScenarioCommand& command);
