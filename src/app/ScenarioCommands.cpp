#include "app/ScenarioCommands.h"

namespace {

using K = ScenarioArgKind;
constexpr bool kActing = true;
constexpr bool kChecking = false;

}  // namespace

const std::vector<ScenarioCommand>& scenario_commands() {
    static const std::vector<ScenarioCommand> table = {
        {"set-store", kActing, {K::Word, K::Int}},
        {"set-var", kActing, {K::Variable, K::VarValue}},
        {"load", kActing, {K::Word}},
        {"run", kActing, {K::Count}},
        {"wait", kActing, {K::Seconds}},
        {"press", kActing, {K::Path}},
        {"key", kActing, {K::Key}},
        {"key-down", kActing, {K::Key}},
        {"key-up", kActing, {K::Key}},
        {"axis", kActing, {K::Number, K::Number}},
        {"teleport", kActing, {K::Path, K::Path}},
        {"move", kActing, {K::Path, K::Number, K::Number, K::Number}},
        {"pause", kActing, {}},
        {"resume", kActing, {}},
        {"quit", kActing, {}},

        {"expect-scene", kChecking, {K::Word}},
        {"expect-not-scene", kChecking, {K::Word}},
        {"expect-active", kChecking, {K::Path}},
        {"expect-inactive", kChecking, {K::Path}},
        {"expect-tag", kChecking, {K::Path, K::Word}},
        {"expect-text", kChecking, {K::Path, K::Text}},
        {"expect-fill", kChecking, {K::Path, K::Number}},
        {"expect-position", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"expect-local", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"expect-scale", kChecking, {K::Path, K::Coordinate, K::Coordinate, K::Coordinate}},
        {"expect-at", kChecking, {K::Path, K::Path}},
        {"expect-store", kChecking, {K::Word, K::Int}},
        {"expect-var", kChecking, {K::Variable, K::VarValue}},
        {"expect-sound", kChecking, {K::Word, K::SoundState}},
        {"expect-log", kChecking, {K::Text}},
        {"expect-error", kChecking, {K::Text}},
        {"expect-no-log", kChecking, {K::Text}},
        {"expect-event", kChecking, {K::Text}},
        {"expect-ad", kChecking, {K::Text}},
        {"expect-no-ad", kChecking, {K::Text}},
        {"expect-url", kChecking, {K::Text}},
        {"expect-quit", kChecking, {}},
    };
    return table;
}

const ScenarioCommand* find_scenario_command(std::string_view name) {
    for (const ScenarioCommand& c : scenario_commands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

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
        case K::SoundState: return "playing|stopped";
    }
    return "?";
}
