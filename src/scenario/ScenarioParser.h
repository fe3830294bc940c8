#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/Expected.h"
#include "scenario/Scenario.h"

// The scenario, or "FILE:LINE: message" when the file is malformed.
using ScenarioParseResult = platform::Expected<Scenario>;

// The longest scenario file read: anything longer is not a scenario.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20;

// Reads a scenario and checks its header and every line's command and
// arguments (`call` and `expect-field` against the game's declared types),
// so that a malformed file is refused before the game starts.
//
// The header is the comment lines at the top, before the first command:
// `# args:`, `# exit:`, `# stderr:` (how the run is played and what it must
// end with), `# each:` and `# then:`.
//
// A file with a `# each: KEY V1 V2 ...` line is checked for every value.
// Given one of them as `each_value`, the lines are those of that run:
// `set-store KEY V` first (nothing for "-"), `@KEY@` replaced by the value,
// and each `#[V1 V2 ...] COMMAND` line a command in the runs of the values
// it lists and a comment in the others. Without a value, the result has the
// table and no lines.
ScenarioParseResult parse_scenario_file(const std::string& path,
                                        const std::optional<std::string>& each_value = std::nullopt);
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text,
                                        const std::optional<std::string>& each_value = std::nullopt);

// The file's header alone, read and checked: what the game needs to know
// before it starts (its options, the runs, what they must end with) even
// of a file whose lines are malformed. No lines; the `# then:` files named
// but not read.
ScenarioParseResult parse_scenario_header(const std::string& path);
