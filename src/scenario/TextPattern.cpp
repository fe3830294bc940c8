/*
 * Compares a log text with a scenario argument, whole or, if open-ended, by prefix: "Level*" is
 * kept as "Level".
 */
#include "scenario/TextPattern.h"

TextPattern::TextPattern(const ScenarioArg& arg)
    : text_(arg.open_ended ? arg.text.substr(0, arg.text.size() - 1) : arg.text), prefix_(arg.open_ended) {}

bool TextPattern::matches(std::string_view text) const {
    return prefix_ ? text.starts_with(text_) : text == text_;
}

std::string TextPattern::describe() const {
    return prefix_ ? "beginning \"" + text_ + "\"" : "\"" + text_ + "\"";
}
