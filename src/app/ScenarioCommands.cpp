/*
 * Defines the vocabulary of the scenario language as a single table, in which a row gives a
 * command's name, whether it acts or checks, and the kinds of its arguments in written order.
 * Lookup by name and the fixed-length test both work from these rows, so a new command starts as a
 * new row here. The table does not carry anything out: the acting flag and the command's name
 * decide elsewhere who handles a line. A new argument kind also needs its wording and, if its word
 * count can vary, a place in the arity test.
 */
#include "app/ScenarioCommands.h"

namespace {

using K = ScenarioArgKind;
// The flag matters once the app has quit: acting lines then fail, while checking lines can still
// be carried out.
constexpr bool kActing = true;
constexpr bool kChecking = false;

}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. In the rows for until and drag, Seconds must stay last, because the
// execution reads the duration from the line's last argument.
const std::vector<ScenarioCommand>& scenario_commands() {
    static const std::vector<ScenarioCommand> table = {
        {"set-store", kActing, {K::Word, K::Int}},
        {"set-var", kActing, {K::Variable, K::VarValue}},
        {"load", kActing, {K::Word}},
        {"run", kActing, {K::Count}},
        {"wait", kActing, {K::Seconds}},
        {"until", kActing, {K::Condition, K::Within, K::Seconds}},
        {"repeat", kActing, {K::Count}},
        {"end", kActing, {}},
        {"press", kActing, {K::Path}},
        {"tap", kActing, {K::Place}},
        {"hold", kActing, {K::Place}},
        {"release", kActing, {K::Place}},
        {"drag", kActing, {K::Place, K::Place, K::Over, K::Seconds}},
        {"key", kActing, {K::Key}},
        {"key-down", kActing, {K::Key}},
        {"key-up", kActing, {K::Key}},
        {"axis", kActing, {K::Number, K::Number}},
        {"teleport", kActing, {K::Path, K::Path}},
        {"move", kActing, {K::Path, K::Number, K::Number, K::Number}},
        {"rotate", kActing, {K::Path, K::Number, K::Number, K::Number}},
        {"call", kActing, {K::Path, K::Operation, K::CallArgs}},
        {"pause", kActing, {}},
        {"resume", kActing, {}},
        {"quit", kActing, {}},
        {"kill", kActing, {}},

        {"expect-scene", kChecking, {K::Word}},
        {"expect-not-scene", kChecking, {K::Word}},
        {"expect-scene-name", kChecking, {K::Word}},
        {"expect-active", kChecking, {K::Path}},
        {"expect-inactive", kChecking, {K::Path}},
        {"expect-enabled", kChecking, {K::Path, K::Boolean}},
        {"expect-tag", kChecking, {K::Path, K::Word}},
        {"expect-text", kChecking, {K::Path, K::Text}},
        {"expect-fill", kChecking, {K::Path, K::Number}},
        {"expect-opacity", kChecking, {K::Path, K::Number}},
        {"expect-position", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"expect-local", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"expect-scale", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"expect-rotation", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate, K::MaybeWithin}},
        {"expect-at", kChecking, {K::Path, K::Path}},
        {"expect-store", kChecking, {K::Word, K::Int}},
        {"expect-var", kChecking, {K::Variable, K::VarValue}},
        {"expect-field", kChecking, {K::Path, K::Field, K::FieldValue}},
        {"expect-sound", kChecking, {K::Word, K::SoundCheck}},
        {"expect-log", kChecking, {K::Text}},
        {"expect-error", kChecking, {K::Text}},
        {"expect-no-log", kChecking, {K::Text}},
        {"expect-event", kChecking, {K::Text}},
        {"expect-no-event", kChecking, {K::MaybeText}},
        {"expect-ad", kChecking, {K::Text}},
        {"expect-no-ad", kChecking, {K::Text}},
        {"expect-ads", kChecking, {K::Texts}},
        {"expect-url", kChecking, {K::Text}},
        {"expect-no-url", kChecking, {K::MaybeText}},
        {"expect-quit", kChecking, {}},
    };
    return table;
}

// Compares whole names, case included, in table order, so the first of two equal names would win.
// The result points into the static table and must not be freed.
const ScenarioCommand* find_scenario_command(std::string_view name) {
    for (const ScenarioCommand& c : scenario_commands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Gives the placeholder for an argument as a usage line would show it. Different kinds may share
// one: Int, VarValue and FieldValue all give VALUE.
std::string_view describe(ScenarioArgKind kind) {
    switch (kind) {
        case K::Path: return "PATH";
        case K::Word: return "NAME";
        case K::Text: return "\"TEXT\"";
        case K::Count: return "N";
        case K::Int: return "VALUE";
        case K::Number: return "NUMBER";
        case K::Seconds: return "SECONDS";
        case K::Coordinate: return "X|_";
        case K::Key: return "KEY";
        case K::Variable: return "VARIABLE";
        case K::VarValue: return "VALUE";
        case K::SoundCheck: return "playing|stopped|loop|no-loop|volume V|plays N";
        case K::Place: return "PATH|X Y";
        case K::Over: return "over";
        case K::Within: return "within";
        case K::Operation: return "Component.operation";
        case K::CallArgs: return "ARGS...";
        case K::Field: return "Component.field";
        case K::FieldValue: return "VALUE";
        case K::Texts: return "\"REQUEST\"...";
        case K::MaybeText: return "[\"TEXT\"]";
        case K::MaybeWithin: return "[within DEGREES]";
        case K::Condition: return "\"LOG TEXT\"|expect-...";
        case K::Boolean: return "true|false";
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets a compiler
    // warn when a new kind has no wording.
    return "?";
}

// One argument of varying length is enough to make the whole command variable. So axis, with two
// Numbers, gives true; tap gives false, since a Place is one word as a PATH but two as X Y; end,
// with no arguments, gives true with a fixed count of zero.
bool fixed_arity(const ScenarioCommand& command) {
    for (ScenarioArgKind k : command.args) {
        switch (k) {
            case K::SoundCheck:
            case K::Place:
            case K::CallArgs:
            case K::Texts:
            case K::MaybeText:
            case K::MaybeWithin:
            case K::Condition: return false;
            // Kinds not listed above count as exactly one word, so a new kind that may take more
            // or fewer has to be added to the list.
            default: break;
        }
    }
    return true;
}
