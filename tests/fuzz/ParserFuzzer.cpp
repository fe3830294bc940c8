// libFuzzer target: any bytes as a scenario file. The parser must answer
// every input with lines or a "FILE:LINE: ..." message, never crash, and
// never take long: each run of a `# each:` file is parsed too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenario/ScenarioParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScenarioParseResult all = parse_scenario_text("fuzz.scn", text);
    if (all && all->each) {
        for (const std::string& value : all->each->values) {
            const ScenarioParseResult one = parse_scenario_text("fuzz.scn", text, value);
            if (!one) __builtin_trap();  // every run was checked already
        }
    }
    if (!all && all.error().rfind("fuzz.scn:", 0) != 0) __builtin_trap();  // the message names the file
    return 0;
}
