/*
 * Looks up the engine and the current scene afresh on each call, so a line that follows a scene
 * change searches the new scene.
 */
#include "app/ScenarioContext.h"

#include "app/GameApp.h"
#include "app/ObjectPath.h"
#include "platform/core/Engine.h"

platform::Engine& ScenarioContext::engine() { return app_.engine(); }

bool ScenarioContext::app_has_quit() { return engine().has_quit(); }

platform::GameObject* ScenarioContext::object(const std::string& path, std::optional<ScenarioFailure>& failure) {
    ObjectPath::Match match = ObjectPath::find(engine().scenes().current(), path);
    if (match.object == nullptr) failure = ScenarioFailure{"one object at '" + path + "'", match.error};
    return match.object;
}
