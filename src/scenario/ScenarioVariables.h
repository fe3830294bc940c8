#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

// The process-wide values a scenario may set and check, by name.
class ScenarioVariables {
public:
    // Time: the wall clock's local date and time, written 2024-05-06T09:30
    // (or with seconds), held as seconds since 1970.
    enum class Type { Int, Bool, Float, Time };

    // The type of the value so named, or nothing for an unknown name.
    static std::optional<Type> type_of(std::string_view name);
    // The written value ("3", "true", "0.5") as a number of the variable's
    // type (a bool as 0 or 1); nothing when it is not one.
    static std::optional<double> parse_value(Type type, std::string_view text);
    static std::string format(Type type, double value);
    // Floats compare within 0.001, times within a second, the others exactly.
    static bool equal(Type type, double expected, double found);

    // Reads or writes the value in the running game. Nothing, with the
    // reason in `why`, when the running scene does not carry it.
    static std::optional<double> get(platform::Engine& engine, std::string_view name, std::string& why);
    static bool set(platform::Engine& engine, std::string_view name, double value, std::string& why);
};
