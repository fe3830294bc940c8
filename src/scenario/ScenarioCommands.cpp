/*
 * Holds the vocabulary of the scenario language as one table: each command's name, whether it acts
 * or checks, and the kinds of its arguments in written order. Lookup by name walks that table. A
 * second table gives each argument kind its usage spelling and says whether it is always one word.
 * The question of fixed arity joins the two, running a command's kinds through the second table.
 * Both are constant data, so the pointers and views handed out stay good while the program runs.
 */
#include "scenario/ScenarioCommands.h"

namespace {

using K = ScenarioArgKind;
// The flag decides more than grouping: after the app has quit, ScenarioExecution fails an acting
// line but still carries out a checking one.
constexpr bool kActing = true;
constexpr bool kChecking = false;

}  // namespace

const std::vector<ScenarioCommand>& scenario_commands() {
    // Built on the first call and never changed, so addresses of its entries stay stable. The
    // order of kinds matters to code that reads arguments by position: ScenarioExecution takes the
    // seconds of until and drag from the last argument, and ScenarioContext::member() takes the
    // path from the first and Component.member from the second.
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

const ScenarioCommand* find_scenario_command(std::string_view name) {
    for (const ScenarioCommand& c : scenario_commands()) {
        // Compares whole names, case included, so expect-scene never answers for
        // expect-scene-name. Names in the table are unique, so the first match is the only one.
        if (c.name == name) return &c;
    }
    return nullptr;
}

namespace {

// How a usage line writes each kind of argument, and whether it is always
// one word (so that a command of such arguments takes a fixed number).
struct KindShown {
    ScenarioArgKind kind;
    std::string_view shown;
    bool one_word;
};
// One row for each ScenarioArgKind. The spelling does not identify the kind: Int, VarValue and
// FieldValue all read VALUE. Place is not one word because it may be a path or two numbers, and
// MaybeText because it may be absent.
constexpr KindShown kKinds[] = {
    {K::Path, "PATH", true},
    {K::Word, "NAME", true},
    {K::Text, "\"TEXT\"", true},
    {K::Count, "N", true},
    {K::Int, "VALUE", true},
    {K::Number, "NUMBER", true},
    {K::Seconds, "SECONDS", true},
    {K::Coordinate, "X|_", true},
    {K::Key, "KEY", true},
    {K::Variable, "VARIABLE", true},
    {K::VarValue, "VALUE", true},
    {K::SoundCheck, "playing|stopped|loop|no-loop|volume V|plays N", false},
    {K::Place, "PATH|X Y", false},
    {K::Over, "over", true},
    {K::Within, "within", true},
    {K::Operation, "Component.operation", true},
    {K::CallArgs, "ARGS...", false},
    {K::Field, "Component.field", true},
    {K::FieldValue, "VALUE", true},
    {K::Texts, "\"REQUEST\"...", false},
    {K::MaybeText, "[\"TEXT\"]", false},
    {K::MaybeWithin, "[within DEGREES]", false},
    {K::Condition, "\"LOG TEXT\"|expect-...", false},
    {K::Boolean, "true|false", true},
};

const KindShown& shown(ScenarioArgKind kind) {
    for (const KindShown& k : kKinds) {
        if (k.kind == kind) return k;
    }
    // Reached only by a kind without a row, which would then be shown as PATH and counted as one
    // word. A new enumerator therefore needs its own row, and Path has to stay first for this
    // fallback to keep its meaning.
    return kKinds[0];
}

}  // namespace

std::string_view describe(ScenarioArgKind kind) { return shown(kind).shown; }

// One kind of varying length is enough to answer false: tap has a Place, so false; expect-tag has
// Path and Word, so true with two words; end has no arguments, so true with none.
bool fixed_arity(const ScenarioCommand& command) {
    for (ScenarioArgKind k : command.args) {
        if (!shown(k).one_word) return false;
    }
    return true;
}
