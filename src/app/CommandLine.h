#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Expected.h"

// What the game was asked to do on its command line.
struct CommandLine {
    bool headless = false;
    bool fullscreen = false;
    int fps = 60;
    std::string data_dir;  // empty: the default data dir
    std::string log_file;
    std::string scene;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string script;
    std::optional<std::string> each;  // the `# each:` value to play; all of them when absent
    std::string record;               // window: write what the player does as a scenario
    bool state_hash = false;          // print a hash of the scene and the store at the end
    std::string screenshot;
    std::optional<long long> at_frame;
    bool fail_ads = false;
    bool fail_analytics = false;
    std::string rate_us_address;
    std::string more_apps_address;
    // The wall clock's start (seconds since 1970 UTC), when set.
    std::optional<long long> clock;
    int width = 1280;
    int height = 720;
    bool help = false;

    // Frames to run, when a limit was given.
    std::optional<long long> frame_limit() const;
};

// The longest run --seconds may ask for: about 31 years.
inline constexpr double kMaxRunSeconds = 1e9;

// Parses argv, with a scenario's `# args:` after it (only options that
// shape the run; none that names a file or a dir). A bad command line fails
// with the message to print (exit 2).
platform::Expected<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                                   const std::vector<std::string>& from_scenario = {});
const char* command_line_usage();
