/*
 * Carries out the acting lines of a scenario by looking the command up in a table and running the
 * function beside it. The functions work on the engine, its input queue, its scenes and its store
 * through the context, and the touch commands are handed to ScenarioTouch. Some take effect at
 * once, such as a move, while others only queue something that a later frame picks up, such as a
 * key or a scene load. An action that cannot be done answers with a failure instead of throwing
 * where it foresees one, and with nothing when it has acted.
 */
#include "scenario/ScenarioActions.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Declarations.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Quat.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiInput.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioTouch.h"
#include "scenario/ScenarioVariables.h"

namespace {

using Outcome = std::optional<ScenarioFailure>;

Outcome set_store(const ScenarioLine& line, ScenarioContext& c) {
    // An exception from the store becomes a failure of this line, so the scenario can report it
    // with the key it concerns.
    try {
        c.engine().store().set_int(line.args[0].text, static_cast<std::int32_t>(as_whole(line.args[1])));
    } catch (const std::exception& e) {
        return ScenarioFailure{"\"" + line.args[0].text + "\" written", e.what()};
    }
    return std::nullopt;
}

Outcome set_variable(const ScenarioLine& line, ScenarioContext& c) {
    const std::string& name = line.args[0].text;
    // Both optionals are opened without a test, so the name must be a known variable and the text
    // must parse as its type before the line gets here.
    const double value = *ScenarioVariables::parse_value(*ScenarioVariables::type_of(name), line.args[1].text);
    std::string why;
    if (!ScenarioVariables::set(c.engine(), name, value, why)) return ScenarioFailure{name + " set", why};
    return std::nullopt;
}

Outcome load(const ScenarioLine& line, ScenarioContext& c) {
    // Asked for as a button would: an unknown name logs its error, and the
    // load happens at the end of the next frame.
    c.engine().scenes().load_scene(line.args[0].text);
    return std::nullopt;
}

// The flags pick which halves of a key stroke are queued: key sends both, key-down only the press,
// which leaves the release to a later key-up line.
Outcome key(const ScenarioLine& line, ScenarioContext& c, bool down, bool up) {
    const platform::Key k = *platform::key_from_name(line.args[0].text);
    // Down and up queued together: input sampling holds the key down for
    // one frame and lets it go in the next.
    if (down) c.engine().input().queue_key(k, true);
    if (up) c.engine().input().queue_key(k, false);
    return std::nullopt;
}

Outcome axis(const ScenarioLine& line, ScenarioContext& c) {
    // Both axes are set together, so a line that means to move along one of them still has to give
    // the other, usually as 0.
    c.engine().input().set_axis("Horizontal", as_float(line.args[0]));
    c.engine().input().set_axis("Vertical", as_float(line.args[1]));
    return std::nullopt;
}

void place(platform::GameObject& o, const platform::Vec3& world) {
    o.transform().set_position(world);
    // Bodies follow the transform, and a trigger this lands in fires in the next physics step.
    if (platform::SceneSystem* physics = o.scene().physics()) physics->on_teleported(o);
}

Outcome teleport(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    // The object is looked up before the target, so when both are missing the failure is about the
    // object. Nothing has moved by the time either lookup fails.
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    platform::GameObject* target = c.object(line.args[1].text, failure);
    if (target == nullptr) return failure;
    place(*o, target->transform().position());
    return std::nullopt;
}

Outcome move(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    place(*o, {as_float(line.args[1]), as_float(line.args[2]), as_float(line.args[3])});
    return std::nullopt;
}

Outcome rotate(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    o->transform().set_rotation(platform::Quat::euler(as_float(line.args[1]), as_float(line.args[2]), as_float(line.args[3])));
    // A turn goes round place(), so physics has to be told here as well; a scene without physics
    // just skips this.
    if (platform::SceneSystem* physics = o->scene().physics()) physics->on_teleported(*o);
    return std::nullopt;
}

// An operation the component declares, called as the game would call it.
Outcome call(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    const auto m = c.member(line, failure);
    if (!m) return failure;
    const platform::DeclaredType::Operation* operation = m->type->operation(m->name);
    std::vector<platform::DeclaredValue> values;
    for (std::size_t i = 0; i < operation->args.size(); ++i) {
        // The first two arguments name the object and the member, so an operation with two
        // arguments reads args[2] and args[3]. The operation and the parsed values are used
        // without a test, which relies on the line having been checked against the declaration.
        values.push_back(*platform::DeclaredValue::parse(operation->args[i], line.args[2 + i].text));
    }
    operation->run(*m->component, values);
    return std::nullopt;
}

// The pause notification, and, as a window losing focus does, every finger let go.
Outcome pause(ScenarioContext& c, bool paused) {
    // The touches are cancelled before the game hears of the pause, and the context's own list of
    // fingers is emptied with them so that the two agree. Resuming restores no finger.
    if (paused) {
        c.ui().cancel_all();
        c.fingers.clear();
    }
    c.engine().send_pause(paused);
    return std::nullopt;
}

Outcome quit(ScenarioContext& c) {
    // As the window's close: the game hears on_application_quit, then it has quit.
    c.engine().quit();
    c.engine().finish_quit();
    return std::nullopt;
}

struct Action {
    std::string_view command;
    std::function<Outcome(const ScenarioLine&, ScenarioContext&)> run;
};

// Built on the first call and kept for the rest of the run, which lets find() hand out pointers
// into it. The lambdas bind the extra flags that key and pause take; adding a row is enough for
// handles() and act() to know a command.
const std::vector<Action>& actions() {
    using L = const ScenarioLine&;
    using C = ScenarioContext&;
    static const std::vector<Action> table = {
        {"set-store", set_store},
        {"set-var", set_variable},
        {"load", load},
        {"press", ScenarioTouch::press},
        {"tap", ScenarioTouch::tap},
        {"hold", ScenarioTouch::hold},
        {"release", ScenarioTouch::release},
        {"key", [](L l, C c) { return key(l, c, true, true); }},
        {"key-down", [](L l, C c) { return key(l, c, true, false); }},
        {"key-up", [](L l, C c) { return key(l, c, false, true); }},
        {"axis", axis},
        {"teleport", teleport},
        {"move", move},
        {"rotate", rotate},
        {"call", call},
        {"pause", [](L, C c) { return pause(c, true); }},
        {"resume", [](L, C c) { return pause(c, false); }},
        {"quit", [](L, C c) { return quit(c); }},
    };
    return table;
}

const Action* find(const std::string& command) {
    for (const Action& a : actions()) {
        if (a.command == command) return &a;
    }
    return nullptr;
}

}  // namespace

bool ScenarioActions::handles(const std::string& command) { return find(command) != nullptr; }

std::optional<ScenarioFailure> ScenarioActions::act(const ScenarioLine& line, ScenarioContext& context) {
    const Action* a = find(line.command);
    // A caller that asks handles() first does not get here; otherwise the unknown command is
    // reported as a failure.
    if (a == nullptr) return ScenarioFailure{"an acting command", "'" + line.command + "'"};
    return a->run(line, context);
}
