/*
 * Turns the touch commands of a scenario into pointer events on the game's UI. A place is first
 * resolved to a point by locate(), and an empty Outcome means success. Fingers that stay down live
 * in the context's map under their name as written, which is how hold, release and drags find the
 * same finger. A drag runs through start_drag(), then step_drag() per frame, then end_drag(), with
 * its state in Drag.
 */
#include "scenario/ScenarioTouch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapTarget.h"
#include "platform/ui/UiInput.h"
#include "scenario/ScenarioContext.h"

namespace ScenarioTouch {

// Two numbers in a row are taken as a point, with no widget looked up and no reach check; anything
// else is one PATH. For the arguments "10 20 PATH", a first call moves `at` from 0 to 2 and a
// second to 3. The caller must make sure that args[at] exists.
Outcome locate(const ScenarioLine& line, std::size_t& at, ScenarioContext& c, bool reach, Point& out) {
    const std::vector<ScenarioArg>& args = line.args;
    if (at + 1 < args.size() && is_number(args[at]) && is_number(args[at + 1])) {
        out.name = args[at].text + " " + args[at + 1].text;
        out.x = as_float(args[at]);
        out.y = as_float(args[at + 1]);
        at += 2;
        return std::nullopt;
    }
    out.name = args[at].text;
    ++at;
    Outcome failure;
    platform::GameObject* o = c.object(out.name, failure);
    if (o == nullptr) return failure;
    const platform::TapTarget target = platform::TapTarget::of(*c.engine().scenes().current(), *o);
    // With `reach`, any problem the target reports is a failure; without it, being drawn is
    // enough.
    if (reach ? !target.problem.empty() : !target.drawn) {
        return ScenarioFailure{std::string(reach ? "a finger that reaches " : "a place on the screen at ") + o->path(),
                               target.problem};
    }
    out.x = target.x;
    out.y = target.y;
    return std::nullopt;
}

// Stricter than tap: the object must have a Button and the tap must reach it. The finger goes down
// and up within the call, so it is never entered in the context's map.
Outcome press(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    if (o->get_component<platform::Button>() == nullptr) {
        return ScenarioFailure{"a button on " + o->path(), "no Button component"};
    }
    const platform::TapTarget target = platform::TapTarget::of(*c.engine().scenes().current(), *o);
    if (!target.problem.empty()) return ScenarioFailure{"a tap that reaches " + o->path(), target.problem};
    const std::int64_t pointer = c.new_pointer();
    c.ui().pointer_down(pointer, target.x, target.y);
    c.ui().pointer_up(pointer, target.x, target.y);
    return std::nullopt;
}

Outcome tap(const ScenarioLine& line, ScenarioContext& c) {
    // Where the widget is drawn, whatever lies over it or whether it takes taps.
    std::size_t at = 0;
    Point p;
    if (Outcome failure = locate(line, at, c, false, p)) return failure;
    const std::int64_t pointer = c.new_pointer();
    c.ui().pointer_down(pointer, p.x, p.y);
    c.ui().pointer_up(pointer, p.x, p.y);
    return std::nullopt;
}

Outcome hold(const ScenarioLine& line, ScenarioContext& c) {
    std::size_t at = 0;
    Point p;
    if (Outcome failure = locate(line, at, c, true, p)) return failure;
    // Names are compared as text, so "10 20" and "10.0 20" count as two fingers although the point
    // is the same.
    if (c.fingers.count(p.name) > 0) return ScenarioFailure{"no finger on " + p.name + " yet", "one is held there"};
    const ScenarioContext::Finger finger{c.new_pointer(), p.x, p.y};
    c.fingers[p.name] = finger;
    c.ui().pointer_down(finger.pointer, p.x, p.y);
    return std::nullopt;
}

// The name is built as locate() builds it, two numbers joined by one blank, so it must be spelled
// as in the hold. The lift happens where the finger is now: held at "10 20" and dragged to 50 60,
// it is released as "10 20" but lifts at 50 60.
Outcome release(const ScenarioLine& line, ScenarioContext& c) {
    std::string name = line.args[0].text;
    if (line.args.size() == 2) name += " " + line.args[1].text;
    const auto it = c.fingers.find(name);
    if (it == c.fingers.end()) {
        return ScenarioFailure{"a finger held on " + name, "none: hold it first (release names it as hold did)"};
    }
    // Copied because erasing invalidates the iterator, and the lift still needs the pointer and
    // position.
    const ScenarioContext::Finger finger = it->second;
    c.fingers.erase(it);
    c.ui().pointer_up(finger.pointer, finger.x, finger.y);
    return std::nullopt;
}

// Expects a fresh Drag, with `lift` still true. Both places are resolved before any finger goes
// down, so a failure leaves no finger behind.
Outcome start_drag(const ScenarioLine& line, ScenarioContext& c, Drag& drag) {
    std::size_t at = 0;
    // A finger already held where the drag starts goes on from where it is.
    const bool from_point = line.args.size() > 1 && is_number(line.args[0]) && is_number(line.args[1]);
    const std::string from_name = from_point ? line.args[0].text + " " + line.args[1].text : line.args[0].text;
    const auto held = c.fingers.find(from_name);
    Point from;
    if (held != c.fingers.end()) {
        // locate() is skipped for a held finger, so `at` is moved past the start by hand. The
        // start is where the finger is now, not the point its name spells, and it stays down after
        // the drag.
        at = from_point ? 2 : 1;
        from = {from_name, held->second.x, held->second.y};
        drag.lift = false;
    } else if (Outcome failure = locate(line, at, c, true, from)) {
        return failure;
    }
    Point to;
    // The far end need only be drawn, since the finger is already down when it gets there.
    if (Outcome failure = locate(line, at, c, false, to)) return failure;
    drag.finger = from.name;
    drag.from_x = from.x;
    drag.from_y = from.y;
    drag.to_x = to.x;
    drag.to_y = to.y;
    if (drag.lift) {
        const ScenarioContext::Finger finger{c.new_pointer(), from.x, from.y};
        c.fingers[from.name] = finger;
        c.ui().pointer_down(finger.pointer, from.x, from.y);
    }
    return std::nullopt;
}

// Counts first, so the first step already moves: from 0 to 100 over 4 frames gives 25, 50, 75,
// 100. Each position is worked out from the start, so rounding does not add up. The share is not
// capped, so more steps than `frames` would overshoot.
void step_drag(Drag& drag, ScenarioContext& c) {
    const auto it = c.fingers.find(drag.finger);
    if (it == c.fingers.end()) return;  // lifted meanwhile (the window lost focus)
    ++drag.done;
    const float share = drag.frames > 0 ? static_cast<float>(drag.done) / static_cast<float>(drag.frames) : 1.0f;
    it->second.x = drag.from_x + (drag.to_x - drag.from_x) * share;
    it->second.y = drag.from_y + (drag.to_y - drag.from_y) * share;
    c.ui().pointer_moved(it->second.pointer, it->second.x, it->second.y);
}

void end_drag(const Drag& drag, ScenarioContext& c) {
    const auto it = c.fingers.find(drag.finger);
    if (it == c.fingers.end()) return;
    // Covers a drag over 0 s, which has had no step, and a last step that rounding left just off
    // the target.
    if (it->second.x != drag.to_x || it->second.y != drag.to_y) {
        it->second.x = drag.to_x;
        it->second.y = drag.to_y;
        c.ui().pointer_moved(it->second.pointer, drag.to_x, drag.to_y);
    }
    // A finger held before the drag stays in the map under its old name at the new position, ready
    // for another drag or a release.
    if (!drag.lift) return;
    const ScenarioContext::Finger finger = it->second;
    c.fingers.erase(it);
    c.ui().pointer_up(finger.pointer, finger.x, finger.y);
}

}  // namespace ScenarioTouch
