#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/Scenario.h"
#include "platform/core/Expected.h"

// The scenario, or "FILE:LINE: message" when the file is malformed.
using ScenarioParseResult = platform::Expected<Scenario>;

// The longest scenario file read: anything longer is not a scenario.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20;
// The longest wait a line (or --seconds) may ask for, in seconds: about 31
// years, so that any frame rate's count of frames stays exact.
inline constexpr double kMaxScenarioSeconds = 1e9;

// Reads a scenario and checks every line's command and arguments, so that a
// malformed file is refused before the game starts.
//
// A file with a `# each: KEY V1 V2 ...` line at its top is checked for every
// value. Given one of them as `each_value`, the lines are those of that run:
// `set-store KEY V` first (nothing for "-"), `@KEY@` replaced by the value,
// and each `#[V1 V2 ...] COMMAND` line a command in the runs of the values
// it lists and a comment in the others. Without a value, the result has the
// table and no lines.
ScenarioParseResult parse_scenario_file(const std::string& path,
                                        const std::optional<std::string>& each_value = std::nullopt);
ScenarioParseResult parse_scenario_text(const std::string& file, const std::string& text,
                                        const std::optional<std::string>& each_value = std::nullopt);
