#include "app/Scenario.h"

#include <charconv>

namespace {

template <class T>
T parse(const std::string& text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

long long as_whole(const ScenarioArg& arg) { return parse<long long>(arg.text); }
double as_number(const ScenarioArg& arg) { return parse<double>(arg.text); }
float as_float(const ScenarioArg& arg) { return parse<float>(arg.text); }
