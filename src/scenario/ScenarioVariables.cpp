/*
 * Gives scenarios access by name to process-wide settings and a few engine values, through one
 * table. Each row joins a name and a type to a reader and a writer, and every value passes through
 * as a double, so one number can be parsed from text, set, read back, compared and formatted. Some
 * rows touch static or singleton state directly, others go through the engine handed in. An
 * unknown name, or a row that the running game cannot serve, is reported as a failure with its
 * reason in `why`.
 */
#include "scenario/ScenarioVariables.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "gameplay/MainScript.h"
#include "platform/house_ads/LocalAdService.h"
#include "platform/core/WallClock.h"
#include "scenario/ObservedAds.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

using Type = ScenarioVariables::Type;

// The level timer's value is class-level, but a scenario only sees it in a
// scene that carries the timer; elsewhere a check of it would prove nothing.
MainScript* level_timer(platform::Engine& engine, std::string& why) {
    platform::Scene* scene = engine.scenes().current();
    MainScript* timer = nullptr;
    if (scene != nullptr) {
        const auto timers = scene->find_components<MainScript>();
        // Any timer will do: it only proves that the scene carries one, since the value itself is
        // static and not read through this pointer.
        if (!timers.empty()) timer = timers.front();
    }
    if (timer == nullptr) {
        why = "targetTime belongs to the level timer (MainScript), and the running scene '" +
              (scene != nullptr ? engine.scenes().current_name() : std::string("(none)")) + "' has none";
    }
    return timer;
}

// Drops the fraction toward zero (2.9 becomes 2). The value must fit in 32 bits, because
// converting a larger double is undefined; parse_value keeps to that range for Int.
std::int32_t to_int(double v) { return static_cast<std::int32_t>(v); }

// The house ads behind the app's observer, when those are what the engine has.
const platform::LocalAdService* house_ads(platform::Engine& engine, std::string& why) {
    platform::AdService* service = &engine.ads();
    // Takes off one layer of wrapping, so that the cast below tests the service behind the
    // observer and not the observer itself.
    if (auto* observed = dynamic_cast<ObservedAds*>(service)) service = &observed->inner();
    const auto* local = dynamic_cast<const platform::LocalAdService*>(service);
    if (local == nullptr) why = "house_ads_shown needs the game's house ads, and this run has another ad service";
    return local;
}

// One row of the table. The lambdas capture nothing, which is what lets them convert to plain
// function pointers, so whatever they need must come in through the engine or be static.
struct Variable {
    std::string_view name;
    Type type;
    std::optional<double> (*get)(platform::Engine&, std::string&);
    bool (*set)(platform::Engine&, double, std::string&);
};

// The first row with a matching name wins, so names must stay unique. Float rows narrow on
// writing: 0.1 is passed on as about 0.1000000015, a difference that equal() absorbs.
const Variable kVariables[] = {
    {"MaxLevels", Type::Int,
     [](platform::Engine&, std::string&) -> std::optional<double> { return StaticVariables::MaxLevels; },
     [](platform::Engine&, double v, std::string&) { StaticVariables::MaxLevels = to_int(v); return true; }},
    {"soundsEnabled", Type::Bool,
     [](platform::Engine&, std::string&) -> std::optional<double> { return StaticVariables::soundsEnabled ? 1 : 0; },
     [](platform::Engine&, double v, std::string&) { StaticVariables::soundsEnabled = v != 0; return true; }},
    {"Sound_Mode", Type::Int,
     [](platform::Engine&, std::string&) -> std::optional<double> { return Singleton_Cls::Instance()->Sound_Mode; },
     [](platform::Engine&, double v, std::string&) { Singleton_Cls::Instance()->Sound_Mode = to_int(v); return true; }},
    {"quality_Integer", Type::Int,
     [](platform::Engine&, std::string&) -> std::optional<double> {
         return Singleton_Cls::Instance()->quality_Integer;
     },
     [](platform::Engine&, double v, std::string&) {
         Singleton_Cls::Instance()->quality_Integer = to_int(v);
         return true;
     }},
    {"quality_level", Type::Int,
     [](platform::Engine& e, std::string&) -> std::optional<double> { return e.quality_level(); },
     [](platform::Engine& e, double v, std::string&) { e.set_quality_level(to_int(v)); return true; }},
    {"time_scale", Type::Float,
     [](platform::Engine& e, std::string&) -> std::optional<double> { return e.time().time_scale(); },
     [](platform::Engine& e, double v, std::string&) { e.time().set_time_scale(static_cast<float>(v)); return true; }},
    {"listener_volume", Type::Float,
     [](platform::Engine& e, std::string&) -> std::optional<double> { return e.audio().listener_volume(); },
     [](platform::Engine& e, double v, std::string&) {
         e.audio().set_listener_volume(static_cast<float>(v));
         return true;
     }},
    // The mix's music and effects volumes, under the listener volume.
    {"music_volume", Type::Float,
     [](platform::Engine& e, std::string&) -> std::optional<double> {
         return e.audio().group_volume(platform::AudioGroup::Music);
     },
     [](platform::Engine& e, double v, std::string&) {
         e.audio().set_group_volume(platform::AudioGroup::Music, static_cast<float>(v));
         return true;
     }},
    {"effects_volume", Type::Float,
     [](platform::Engine& e, std::string&) -> std::optional<double> {
         return e.audio().group_volume(platform::AudioGroup::Effects);
     },
     [](platform::Engine& e, double v, std::string&) {
         e.audio().set_group_volume(platform::AudioGroup::Effects, static_cast<float>(v));
         return true;
     }},
    {"clock", Type::Time,
     [](platform::Engine& e, std::string&) -> std::optional<double> {
         // A double holds whole numbers exactly up to 2^53, so seconds lose nothing on the way
         // through.
         return static_cast<double>(e.wall_clock().now());
     },
     [](platform::Engine& e, double v, std::string&) {
         e.wall_clock().set(static_cast<std::int64_t>(v));
         return true;
     }},
    // How many house ads the running scene shows (never more than one).
    {"house_ads_shown", Type::Int,
     [](platform::Engine& e, std::string& why) -> std::optional<double> {
         const platform::LocalAdService* ads = house_ads(e, why);
         // house_ads has already put the reason in `why`.
         if (ads == nullptr) return std::nullopt;
         return static_cast<double>(ads->on_screen().size());
     },
     [](platform::Engine&, double, std::string& why) {
         why = "house_ads_shown is what the house ads show; a scenario only reads it";
         return false;
     }},
    {"targetTime", Type::Float,
     [](platform::Engine& e, std::string& why) -> std::optional<double> {
         if (level_timer(e, why) == nullptr) return std::nullopt;
         return MainScript::targetTime;
     },
     [](platform::Engine& e, double v, std::string& why) {
         // Checked before the write: the static could be assigned without any timer, and the
         // scenario would then be told of a success that no scene shows.
         if (level_timer(e, why) == nullptr) return false;
         MainScript::targetTime = static_cast<float>(v);
         return true;
     }},
};

// Returns a pointer into the static table, valid for the whole run, or null for an unknown name.
// The match is exact, including upper and lower case.
const Variable* find(std::string_view name) {
    for (const Variable& v : kVariables) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

}  // namespace

std::optional<Type> ScenarioVariables::type_of(std::string_view name) {
    const Variable* v = find(name);
    if (v == nullptr) return std::nullopt;
    return v->type;
}

// Accepts a text only if all of it is a value of the type. The result is a double whatever the
// type, ready for set() and equal().
std::optional<double> ScenarioVariables::parse_value(Type type, std::string_view text) {
    if (type == Type::Time) {
        const std::optional<std::int64_t> seconds = platform::WallClock::parse_local(text);
        if (!seconds) return std::nullopt;
        return static_cast<double>(*seconds);
    }
    if (type == Type::Bool) {
        // Only these four spellings count: "True" or "yes" gives nothing.
        if (text == "true" || text == "1") return 1.0;
        if (text == "false" || text == "0") return 0.0;
        return std::nullopt;
    }
    const char* end = text.data() + text.size();
    if (type == Type::Int) {
        std::int64_t n = 0;
        // from_chars skips no spaces and stops at the first character that is not part of the
        // number, so "12x" leaves ptr short of the end and is refused; an empty text fails through
        // ec. 3000000000 fits the 64-bit n and is then turned down by the range test.
        auto [ptr, ec] = std::from_chars(text.data(), end, n);
        if (ec != std::errc() || ptr != end || n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<double>(n);
    }
    // Only Float gets this far.
    double d = 0;
    if (!platform::parse_finite_number(text, d)) return std::nullopt;
    return d;
}

// The text is for reading, not for an exact round trip: a Float keeps six significant digits, so
// 0.5 gives "0.5" but 1234567 gives "1.23457e+06".
std::string ScenarioVariables::format(Type type, double value) {
    switch (type) {
        case Type::Int: return std::to_string(static_cast<long long>(value));
        case Type::Bool: return value != 0 ? "true" : "false";
        case Type::Time: return platform::WallClock::format_local(static_cast<std::int64_t>(value));
        case Type::Float: break;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

// For a Float, 0.5 matches 0.5004 but not 0.502. For a Time, a difference of one full second
// already fails. Int and Bool values are whole numbers in a double, so plain equality is exact for
// them.
bool ScenarioVariables::equal(Type type, double expected, double found) {
    if (type == Type::Float) return std::fabs(expected - found) <= 0.001;
    if (type == Type::Time) return std::fabs(expected - found) < 1.0;
    return expected == found;
}

std::optional<double> ScenarioVariables::get(platform::Engine& engine, std::string_view name, std::string& why) {
    const Variable* v = find(name);
    if (v == nullptr) {
        why = "no variable named " + std::string(name);
        return std::nullopt;
    }
    return v->get(engine, why);
}

// Neither type nor range is checked here, so the caller should parse with the type that type_of
// gives for the same name: 2.7 sent to an Int row would be stored as 2. On false, `why` holds the
// reason.
bool ScenarioVariables::set(platform::Engine& engine, std::string_view name, double value, std::string& why) {
    const Variable* v = find(name);
    if (v == nullptr) {
        why = "no variable named " + std::string(name);
        return false;
    }
    return v->set(engine, value, why);
}
