#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/Scenario.h"

// One line of a scenario file, split into words and quoted texts and
// checked against its command's arguments (`call` and `expect-field`
// against the game's declared component types). Nothing in `out` for a blank or
// comment line; the message says what is wrong with a malformed one.
std::optional<std::string> parse_scenario_line(const std::string& text, int number, std::optional<ScenarioLine>& out);

// A word from a file as a message shows it: printable, and not too long.
std::string shown_word(std::string_view text);
// The blank-separated words of a text.
std::vector<std::string> words_of(std::string_view text);
