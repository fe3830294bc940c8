/*
 * Turns the text of scenario arguments into numbers and builds the label of an each value.
 */
#include "scenario/Scenario.h"

#include <charconv>

#include "platform/core/NumberText.h"

// The parser has checked every number already.
long long as_whole(const ScenarioArg& arg) {
    // Stays 0 when from_chars can read no number or the number does not fit.
    long long value = 0;
    std::from_chars(arg.text.data(), arg.text.data() + arg.text.size(), value);
    return value;
}

double as_number(const ScenarioArg& arg) {
    double value = 0;
    (void)platform::parse_finite_number(arg.text, value);
    return value;
}

float as_float(const ScenarioArg& arg) {
    float value = 0;
    (void)platform::parse_finite_number(arg.text, value);
    return value;
}

bool is_number(const ScenarioArg& arg) {
    double d = 0;
    // Quotes make a word text, so a quoted "5" is not a number.
    return !arg.quoted && platform::parse_finite_number(arg.text, d);
}

std::string ScenarioEach::label(const std::string& key, const std::string& value) {
    return key + "=" + (value == "-" ? std::string("none") : value);
}
