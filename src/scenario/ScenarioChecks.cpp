/*
 * Compares the running game with what one scenario line expects, by looking the command up in a
 * table and running the function beside it. Most functions first find a game object through the
 * context, whose own failure is returned when there is none, then read one property and compare
 * it. A pass answers with nothing; a failure carries the expected and the found value as text. The
 * checks in this code change nothing in the game, while the ones for logs, events, ads and
 * addresses go to RecordChecks, which moves cursors in the context as it matches.
 */
#include "scenario/ScenarioChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "audio/AudioIM.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Declarations.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenario/RecordChecks.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioVariables.h"

namespace {

using Outcome = std::optional<ScenarioFailure>;
using platform::Vec3;

constexpr double kPositionTolerance = 0.001;
constexpr double kRotationTolerance = 0.01;  // degrees

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Six significant digits suit most values; callers ask for 9 where two floats that differ at all
// must also read differently, and for 3 where a rough size will do.
std::string number(double v, int digits = 6) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    return buffer;
}

std::string vec(const Vec3& v) { return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")"; }

// Repeats the words as written in the line, so an unchecked coordinate shows as _ in the expected
// text.
std::string coordinates(const ScenarioLine& line) {
    return "(" + line.args[1].text + ", " + line.args[2].text + ", " + line.args[3].text + ")";
}

std::string scene_description(platform::Engine& engine) {
    // Without a running scene there is no name or index to report, so this is settled first.
    if (engine.scenes().current() == nullptr) return "no scene running";
    return "'" + engine.scenes().current_name() + "' (build index " +
           std::to_string(engine.scenes().current_build_index()) + ")";
}

Outcome scene_is(const ScenarioLine& line, ScenarioContext& c, bool wanted) {
    platform::Engine& engine = c.engine();
    const std::string& name = line.args[0].text;
    const auto index = engine.scenes().index_of(name);
    // An unknown name fails whichever way the check is asked. Otherwise a misspelt name would let
    // expect-not-scene pass for ever.
    if (!index) return ScenarioFailure{"a scene named '" + name + "'", "no scene of that name in the build list"};
    // Compares build indices and not names, so any name that leads to the same index is accepted.
    // With no scene running this is false, and expect-not-scene passes.
    const bool is = engine.scenes().current() != nullptr && engine.scenes().current_build_index() == *index;
    if (is == wanted) return std::nullopt;
    return ScenarioFailure{std::string(wanted ? "" : "any scene but ") + "the scene that '" + name +
                               "' loads (build index " + std::to_string(*index) + ")",
                           scene_description(engine)};
}

Outcome scene_name_is(const ScenarioLine& line, ScenarioContext& c) {
    platform::Engine& engine = c.engine();
    const std::string& name = line.args[0].text;
    if (!engine.scenes().index_of(name)) {
        return ScenarioFailure{"a scene named '" + name + "'", "no scene of that name in the build list"};
    }
    // Stricter than scene_is: the name the scene was loaded under must be the one written, even
    // where another name has the same build index.
    if (engine.scenes().current() != nullptr && engine.scenes().current_name() == name) return std::nullopt;
    return ScenarioFailure{"the scene loaded as '" + name + "'", scene_description(engine)};
}

Outcome active_is(const ScenarioLine& line, ScenarioContext& c, bool wanted) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    if (o->active_in_hierarchy() == wanted) return std::nullopt;
    std::string found = wanted ? "inactive" : "active";
    // When the object's own flag is on, the cause lies further up the hierarchy, and the message
    // says so to save a search on the wrong object.
    if (wanted && o->active_self()) found += " (itself active, below an inactive parent)";
    return ScenarioFailure{o->path() + (wanted ? " active" : " inactive") + " in the hierarchy", found};
}

Outcome tag_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    if (o->tag() == line.args[1].text) return std::nullopt;
    return ScenarioFailure{"tag " + quoted(line.args[1].text), "tag " + quoted(o->tag())};
}

Outcome text_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    // A button drawn with its own label has no Text; its label is its text.
    const std::string* shown = nullptr;
    // A Text wins over a Button when the object has both. The pointer tells an empty text, which
    // can be compared, from having no text at all, which is a failure of its own.
    if (const auto* text = o->get_component<platform::Text>()) {
        shown = &text->text;
    } else if (const auto* button = o->get_component<platform::Button>()) {
        shown = &button->label;
    }
    if (shown == nullptr) return ScenarioFailure{"a text on " + o->path(), "neither a Text nor a Button label"};
    if (*shown == line.args[1].text) return std::nullopt;
    return ScenarioFailure{quoted(line.args[1].text), quoted(*shown)};
}

// A button's enabled flag (interactable), or whether a label is shown.
Outcome enabled_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    bool enabled = false;
    // Here the Button comes first, the reverse of text_is, so an object with both components
    // answers for its button and not for its Text.
    if (const auto* button = o->get_component<platform::Button>()) {
        enabled = button->interactable;
    } else if (const auto* text = o->get_component<platform::Text>()) {
        enabled = text->enabled;
    } else {
        return ScenarioFailure{"a button or a text on " + o->path(), "neither"};
    }
    // Any word other than true asks for disabled.
    const bool wanted = line.args[1].text == "true";
    if (enabled == wanted) return std::nullopt;
    return ScenarioFailure{o->path() + (wanted ? " enabled" : " disabled"), enabled ? "enabled" : "disabled"};
}

Outcome opacity_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    const auto* panel = o->get_component<platform::Panel>();
    if (panel == nullptr) return ScenarioFailure{"a panel on " + o->path(), "no Panel component"};
    const double wanted = as_number(line.args[1]);
    // Compared with a tolerance because a fade reaches its value in float steps; 0.5 written
    // accepts 0.4995 but not 0.498.
    if (std::fabs(wanted - panel->opacity()) <= kPositionTolerance) return std::nullopt;
    return ScenarioFailure{"opacity " + line.args[1].text + " within 0.001", "opacity " + number(panel->opacity())};
}

// Degrees from b to a, the short way round.
double angle_between(double a, double b) {
    // The remainder lies between -360 and 360, and one correction brings it within half a turn.
    // For 359.995 and 0 it is 359.995, then -0.005, and the answer is 0.005.
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return std::fabs(d);
}

// The angle of the turn from one rotation to the other, worked out in
// doubles so that a float's rounding does not show as a hundredth of a degree.
double degrees_apart(const platform::Quat& a, const platform::Quat& b) {
    // The turn a⁻¹·b: its vector part's length and its real part give the half angle.
    const double aw = a.w, ax = -a.x, ay = -a.y, az = -a.z;
    // The product is written out in doubles term by term; the order of the factors matters, as
    // swapping them changes the signs of the cross terms.
    const double w = aw * b.w - ax * b.x - ay * b.y - az * b.z;
    const double x = aw * b.x + ax * b.w + ay * b.z - az * b.y;
    const double y = aw * b.y - ax * b.z + ay * b.w + az * b.x;
    const double z = aw * b.z + ax * b.y - ay * b.x + az * b.w;
    // The ratio of the two parts is what counts, so quaternions slightly off unit length do no
    // harm, and small angles stay accurate where an arc cosine would lose digits. The absolute
    // value is needed because q and -q are the same rotation. For a quarter turn both parts are
    // about 0.7071, giving twice 45, so 90 degrees.
    return 2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * 180.0 / 3.14159265358979323846;
}

// World rotation as Euler degrees (z, then x, then y). With all three given
// the rotations are compared, so that two ways of writing one turn agree;
// a `_` leaves its angle unchecked and the others compare one by one.
Outcome rotation_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    const double tolerance = line.args.size() > 4 ? as_number(line.args[5]) : kRotationTolerance;
    const platform::Quat found = o->transform().rotation();
    const Vec3 angles = found.euler_angles();
    const std::string expected = "rotation " + coordinates(line) + " within " + number(tolerance) + " degrees";
    const std::string shown = "rotation " + vec(angles);
    bool all = true;
    for (int i = 1; i <= 3; ++i) all = all && line.args[static_cast<std::size_t>(i)].text != "_";
    if (all) {
        // (0, 180, 0) and (180, 0, 180) are the same turn, so comparing their angles one by one
        // would fail although the object stands as wanted.
        const platform::Quat wanted =
            platform::Quat::euler(as_float(line.args[1]), as_float(line.args[2]), as_float(line.args[3]));
        if (const double apart = degrees_apart(wanted, found); apart > tolerance) {
            return ScenarioFailure{expected, shown + ", " + number(apart, 3) + " degrees apart"};
        }
        return std::nullopt;
    }
    // In the order the line gives them, so values[i] belongs to args[i + 1].
    const float values[] = {angles.x, angles.y, angles.z};
    for (int i = 0; i < 3; ++i) {
        const ScenarioArg& wanted = line.args[static_cast<std::size_t>(i + 1)];
        if (wanted.text == "_") continue;
        // Goes the short way round, so an angle of 359.995 still counts as 0 under the default
        // tolerance.
        if (angle_between(as_number(wanted), values[i]) > tolerance) return ScenarioFailure{expected, shown};
    }
    return std::nullopt;
}

// A field the component declares, by Component.field.
Outcome field_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    const auto m = c.member(line, failure);
    if (!m) return failure;
    const std::string& member = line.args[1].text;
    std::optional<platform::DeclaredValue> found;
    platform::DeclaredValue::Kind kind{};
    // A field declared by name is looked for first. Failing that, the type is asked to read the
    // name at run time, which may find nothing; the kind then comes from the type as a whole and
    // has to be present, as it is opened without a test.
    if (const platform::DeclaredType::Field* field = m->type->field(m->name)) {
        found = field->read(*m->component);
        kind = field->kind;
    } else {
        found = m->type->read_named(*m->component, m->name);
        kind = *m->type->named_fields_kind;
    }
    // The wanted text is read as the kind of the field, so the same word can mean different things
    // for different fields. It must already be known to parse.
    const platform::DeclaredValue wanted = *platform::DeclaredValue::parse(kind, line.args[2].text);
    const std::string expected = member + " = " + wanted.written();
    // Reported only now, so that the message can show the wanted value in the same written form as
    // a found one.
    if (!found) return ScenarioFailure{expected, "no " + member + " on " + line.args[0].text};
    // Only Float gets the tolerance. For the other kinds both the whole number and the text must
    // agree, which saves a case for each kind.
    const bool same = kind == platform::DeclaredValue::Kind::Float
                          ? std::fabs(found->number - wanted.number) <= kPositionTolerance
                          : found->whole == wanted.whole && found->text == wanted.text;
    if (same) return std::nullopt;
    return ScenarioFailure{expected, member + " = " + found->written()};
}

Outcome fill_is(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    const auto* image = o->get_component<platform::Image>();
    if (image == nullptr) return ScenarioFailure{"an image on " + o->path(), "no Image component"};
    const float wanted = as_float(line.args[1]);
    // An exact comparison, which works because the wanted value is read as a float too: 0.3
    // becomes the nearest float on both sides, while read as a double it would differ from it. The
    // 9 digits in the message keep two neighbouring floats apart.
    if (image->fill_amount() == wanted) return std::nullopt;
    return ScenarioFailure{"fill amount " + number(wanted, 9), "fill amount " + number(image->fill_amount(), 9)};
}

// The limit holds for each axis by itself, so being 0.0009 off on all three passes, though the
// distance is then about 0.0016. The line's coordinates sit in args[1] to args[3], after the
// object.
Outcome vector_is(const ScenarioLine& line, const std::string& what, const Vec3& found) {
    const float values[] = {found.x, found.y, found.z};
    for (int i = 0; i < 3; ++i) {
        const ScenarioArg& wanted = line.args[static_cast<std::size_t>(i + 1)];
        if (wanted.text == "_") continue;
        if (std::fabs(as_number(wanted) - values[i]) > kPositionTolerance) {
            return ScenarioFailure{what + " " + coordinates(line) + " within 0.001", what + " " + vec(found)};
        }
    }
    return std::nullopt;
}

// The property to read is a template argument, so the lookup of the object and the comparison are
// written once for the three readers below, and the table names the one it wants.
template <Vec3 (*Read)(const platform::GameObject&)>
Outcome vector_check(const ScenarioLine& line, ScenarioContext& c, const char* what) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    return vector_is(line, what, Read(*o));
}

// Includes what the parents contribute, unlike the local readers, so a child can pass expect-local
// while its world position changes with its parent.
Vec3 world_position(const platform::GameObject& o) { return o.transform().position(); }
Vec3 local_position(const platform::GameObject& o) { return o.transform().local_position(); }
Vec3 local_scale(const platform::GameObject& o) { return o.transform().local_scale(); }

Outcome stands_at(const ScenarioLine& line, ScenarioContext& c) {
    Outcome failure;
    platform::GameObject* o = c.object(line.args[0].text, failure);
    if (o == nullptr) return failure;
    platform::GameObject* target = c.object(line.args[1].text, failure);
    if (target == nullptr) return failure;
    const Vec3 here = o->transform().position();
    const Vec3 there = target->transform().position();
    // Measures the straight distance between the world positions, so it is a little stricter than
    // the check axis by axis in vector_is. Both objects are read now, so a moving target is
    // compared where it stands at this moment.
    if (Vec3::distance(here, there) <= kPositionTolerance) return std::nullopt;
    return ScenarioFailure{o->path() + " at " + target->path() + " " + vec(there), "position " + vec(here)};
}

Outcome store_is(const ScenarioLine& line, ScenarioContext& c) {
    const std::string& key = line.args[0].text;
    const long long wanted = as_whole(line.args[1]);
    // Both sides are held as long long, so a written value too large for a stored one compares as
    // different and is not cut down to fit.
    const long long found = c.engine().store().get_int(key);
    if (found == wanted) return std::nullopt;
    return ScenarioFailure{quoted(key) + " = " + std::to_string(wanted), quoted(key) + " = " + std::to_string(found)};
}

Outcome variable_is(const ScenarioLine& line, ScenarioContext& c) {
    const std::string& name = line.args[0].text;
    // The type decides how the text is read, compared and printed. The name and the value must
    // have been checked before, as both optionals are opened without a test.
    const auto type = *ScenarioVariables::type_of(name);
    const double wanted = *ScenarioVariables::parse_value(type, line.args[1].text);
    std::string why;
    const auto found = ScenarioVariables::get(c.engine(), name, why);
    const std::string expected = name + " = " + ScenarioVariables::format(type, wanted);
    // The reason is filled in by get() when it has no value to give, and stands as the found part
    // of the failure.
    if (!found) return ScenarioFailure{expected, why};
    if (ScenarioVariables::equal(type, wanted, *found)) return std::nullopt;
    return ScenarioFailure{expected, name + " = " + ScenarioVariables::format(type, *found)};
}

// The one on "Script_Holder", where every scene keeps it; else the first.
const AudioIM* scene_audio(const platform::Scene* scene) {
    if (scene == nullptr) return nullptr;
    // A scene with no manager gives an empty list, and the null returned for it is what sound_is
    // reports.
    const std::vector<AudioIM*> managers = scene->find_components<AudioIM>();
    for (const AudioIM* audio : managers) {
        if (audio->game_object().name() == "Script_Holder") return audio;
    }
    return managers.empty() ? nullptr : managers.front();
}

// A source of the scene's audio manager: playing or stopped, its loop flag,
// its volume (within 0.001) or how often it was started.
Outcome sound_is(const ScenarioLine& line, ScenarioContext& c) {
    const std::string& field = line.args[0].text;
    const std::string& what = line.args[1].text;
    // The third word is there only for volume and the number of plays, so its presence is tested
    // before it is added.
    const std::string expected = field + " " + what + (line.args.size() > 2 ? " " + line.args[2].text : "");
    platform::Scene* scene = c.engine().scenes().current();
    const AudioIM* audio = scene_audio(scene);
    if (audio == nullptr) return ScenarioFailure{expected, "the running scene has no audio manager (AudioIM)"};
    const platform::AudioSource* source = audio->source_by_field(field);
    if (source == nullptr) return ScenarioFailure{expected, "the audio manager has no source named " + field};
    if (what == "playing" || what == "stopped") {
        // Both words share one comparison: for stopped the right side is false, so a source that
        // is not playing passes.
        if (source->is_playing() == (what == "playing")) return std::nullopt;
        return ScenarioFailure{expected, field + (source->is_playing() ? " playing" : " stopped")};
    }
    if (what == "loop" || what == "no-loop") {
        // This is the source's setting, which says nothing about whether it is playing now.
        if (source->loop == (what == "loop")) return std::nullopt;
        return ScenarioFailure{expected, field + (source->loop ? " loop" : " no-loop")};
    }
    if (what == "volume") {
        if (std::fabs(as_number(line.args[2]) - source->volume) <= kPositionTolerance) return std::nullopt;
        return ScenarioFailure{expected + " within 0.001", field + " volume " + number(source->volume)};
    }
    // Reached by any other word, which is taken to ask for the count of plays. The count must be
    // equal, so a sound started twice fails a check for 1.
    if (source->play_count() == as_whole(line.args[2])) return std::nullopt;
    return ScenarioFailure{expected, field + " plays " + std::to_string(source->play_count())};
}

Outcome quit_asked(const ScenarioLine&, ScenarioContext& c) {
    // Either flag will do, so the check holds both while a request is waiting to be carried out
    // and after the engine has quit.
    if (c.engine().quit_requested() || c.engine().has_quit()) return std::nullopt;
    return ScenarioFailure{"the app asked to quit", "still running"};
}

struct Check {
    std::string_view command;
    std::function<Outcome(const ScenarioLine&, ScenarioContext&)> run;
};

// Built on the first call and kept, so the pointers find() returns stay valid. Functions with the
// plain signature stand in it directly, and a lambda binds the extra argument for the rest, such
// as the log level or the wanted state, so that two commands can share one function.
const std::vector<Check>& checks() {
    using L = const ScenarioLine&;
    using C = ScenarioContext&;
    static const std::vector<Check> table = {
        {"expect-scene", [](L l, C c) { return scene_is(l, c, true); }},
        {"expect-not-scene", [](L l, C c) { return scene_is(l, c, false); }},
        {"expect-scene-name", scene_name_is},
        {"expect-enabled", enabled_is},
        {"expect-opacity", opacity_is},
        {"expect-rotation", rotation_is},
        {"expect-field", field_is},
        {"expect-active", [](L l, C c) { return active_is(l, c, true); }},
        {"expect-inactive", [](L l, C c) { return active_is(l, c, false); }},
        {"expect-tag", tag_is},
        {"expect-text", text_is},
        {"expect-fill", fill_is},
        {"expect-position", [](L l, C c) { return vector_check<world_position>(l, c, "world position"); }},
        {"expect-local", [](L l, C c) { return vector_check<local_position>(l, c, "local position"); }},
        {"expect-scale", [](L l, C c) { return vector_check<local_scale>(l, c, "scale"); }},
        {"expect-at", stands_at},
        {"expect-store", store_is},
        {"expect-var", variable_is},
        {"expect-sound", sound_is},
        {"expect-log", [](L l, C c) { return RecordChecks::log_has(l, c, platform::LogLevel::Plain); }},
        {"expect-error", [](L l, C c) { return RecordChecks::log_has(l, c, platform::LogLevel::Error); }},
        {"expect-no-log", RecordChecks::log_lacks},
        {"expect-event", RecordChecks::event_sent},
        {"expect-no-event", RecordChecks::event_not_sent},
        {"expect-ads", RecordChecks::ads_exactly},
        {"expect-no-url", RecordChecks::url_not_opened},
        {"expect-ad", RecordChecks::ad_requested},
        {"expect-no-ad", RecordChecks::ad_not_requested},
        {"expect-url", RecordChecks::url_opened},
        {"expect-quit", quit_asked},
    };
    return table;
}

// The names are compared whole and the first match wins, so a command must not appear twice in the
// table.
const Check* find(const std::string& command) {
    for (const Check& c : checks()) {
        if (c.command == command) return &c;
    }
    return nullptr;
}

}  // namespace

bool ScenarioChecks::handles(const std::string& command) { return find(command) != nullptr; }

std::optional<ScenarioFailure> ScenarioChecks::check(const ScenarioLine& line, ScenarioContext& context) {
    const Check* c = find(line.command);
    // An unknown command is a failure and not a pass, so a misspelt check cannot go unnoticed when
    // handles() was not asked.
    if (c == nullptr) return ScenarioFailure{"a checking command", "'" + line.command + "'"};
    return c->run(line, context);
}
