// libFuzzer target: any bytes as a scenario, played headless on the real
// game for at most a few hundred frames, as `funpark --headless --script`
// would play it. A malformed file is refused (exit 2), a failing line ends
// the run (exit 1); anything else than 0, 1 or 2, a crash or a hang is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/GameApp.h"
#include "audio/Corner_Music.h"
#include "frontend/PlayerSelection.h"
#include "gameplay/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenario/ScenarioExecution.h"
#include "scenario/ScenarioGame.h"
#include "scenario/ScenarioParser.h"
#include "services/BackToMainMenuAd.h"
#include "services/CustomAnalytics.h"
#include "services/ZelvoAds.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

namespace {

constexpr long long kMostFrames = 300;

// One data dir for the whole session, emptied before each input.
const std::filesystem::path& data_dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "funpark-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Every process-wide value back to what a fresh process starts with.
void fresh_process_state() {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    MainScript::reset_for_tests();
    PlayerSelection::reset_for_tests();
    Corner_Music::reset_for_tests();
    CustomAnalytics::reset_for_tests();
    BackToMainMenuAd::reset_for_tests();
    ZelvoAds::reset_for_tests();
}

int play(const Scenario& scenario) {
    CommandLine options;
    options.headless = true;
    options.frames = kMostFrames;
    options.data_dir = data_dir().string();
    const auto started = GameApp::start(options);
    if (!started) return 2;
    GameApp& app = **started;
    // Only the memory log: the fuzzer's own output stays readable.
    app.engine().log().clear_sinks();
    app.engine().log().add_sink(std::shared_ptr<platform::LogSink>(&app.log_memory(), [](platform::LogSink*) {}));
    if (!ScenarioExecution::apply_prelude(scenario, app.scenario_game())) return 2;
    if (!app.load_first_scene()) return 2;
    const int code = play_headless(app, &scenario);
    app.shut_down();
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScenarioParseResult parsed = parse_scenario_text("fuzz.scn", text);
    if (!parsed) return 0;  // refused before any game starts: exit 2
    if (parsed->each) {
        // The first value's run, as `--each` would play it.
        parsed = parse_scenario_text("fuzz.scn", text, parsed->each->values.front());
        if (!parsed) __builtin_trap();
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data_dir(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    fresh_process_state();
    // A failing line's message is the run's own business, not the fuzzer's.
    std::ostringstream quiet;
    std::streambuf* err = std::cerr.rdbuf(quiet.rdbuf());
    const int code = play(*parsed);
    std::cerr.rdbuf(err);
    if (code != 0 && code != 1 && code != 2) __builtin_trap();
    return 0;
}
