/*
 * Resolves the scene objects and components that scenario lines name; member() goes through
 * object() first, so a path that fails there ends both with the same failure.
 */
#include "scenario/ScenarioContext.h"

#include "platform/core/Declarations.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "scenario/GameDeclarations.h"
#include "scenario/Scenario.h"

bool ScenarioContext::app_has_quit() { return engine().has_quit(); }

platform::GameObject* ScenarioContext::object(const std::string& path, std::optional<ScenarioFailure>& failure) {
    platform::ObjectPath::Match match = platform::ObjectPath::find(engine().scenes().current(), path);
    // The failure is written only on a miss; on success the caller's value stays as it was.
    if (match.object == nullptr) failure = ScenarioFailure{"one object at '" + path + "'", match.error};
    return match.object;
}

std::optional<ScenarioContext::Member> ScenarioContext::member(const ScenarioLine& line,
                                                               std::optional<ScenarioFailure>& failure) {
    platform::GameObject* o = object(line.args[0].text, failure);
    if (o == nullptr) return std::nullopt;
    const std::string& written = line.args[1].text;
    // Splits at the first dot: Door.open gives type Door and member open. The type found is used
    // without a null test, resting on the parser's earlier check.
    const std::size_t dot = written.find('.');
    Member m;
    m.type = game_declarations().find(std::string_view(written).substr(0, dot));
    m.name = written.substr(dot + 1);
    m.component = m.type->on(*o);
    if (m.component == nullptr) {
        failure = ScenarioFailure{"a " + m.type->name + " on " + o->path(), "none"};
        return std::nullopt;
    }
    return m;
}
