/*
 * Reads scenario words as numbers with std::from_chars, which ignores the locale, so '.' is the
 * decimal point everywhere.
 */
#include "app/Scenario.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
T parse(const std::string& text) {
    T value{};
    // Text that is no number leaves 0 here, so callers pass words the parser has already checked.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

long long as_whole(const ScenarioArg& arg) { return parse<long long>(arg.text); }
double as_number(const ScenarioArg& arg) { return parse<double>(arg.text); }
float as_float(const ScenarioArg& arg) { return parse<float>(arg.text); }

bool is_number(const ScenarioArg& arg) {
    if (arg.quoted) return false;
    double d = 0;
    const char* end = arg.text.data() + arg.text.size();
    auto [ptr, ec] = std::from_chars(arg.text.data(), end, d);
    // The whole text must be used up: 12 passes, 12x does not.
    return ec == std::errc() && ptr == end && std::isfinite(d);
}

std::string ScenarioEach::label(const std::string& key, const std::string& value) {
    return key + "=" + (value == "-" ? std::string("none") : value);
}
