#pragma once

#include <string>
#include <string_view>

#include "scenario/Scenario.h"

// A log text to look for: the whole text, or with a trailing '*' every text
// that begins with what stands before the star.
class TextPattern {
public:
    explicit TextPattern(const ScenarioArg& arg);
    bool matches(std::string_view text) const;
    // As written in the scenario, for messages.
    std::string describe() const;

private:
    std::string text_;
    bool prefix_;
};
