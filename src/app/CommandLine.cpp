/*
 * Turns argument lists into a CommandLine or into the message that says why not.
 * parse_command_line runs read_options over the program's own arguments and then over the
 * scenario's, both filling the same object, and then check_together judges the combined result.
 * read_options finds each option in the kOptions table and calls its setter, which checks one
 * value and stores it. Setters and checks share one convention: an empty Why means success, a
 * filled one is the message, and the first message ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/NumberText.h"
#include "platform/core/WallClock.h"

namespace {

// Accepts the text only when all of it is one decimal number. "12x" stops before its end, an empty
// text holds no digits, and a number too large for long long reports an error; a leading plus sign
// or space is refused too.
bool parse_int(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Gives double values the same shape of helper as parse_int: true with out set, or false.
bool parse_double(const std::string& text, double& out) { return platform::parse_finite_number(text, out); }

}  // namespace

// No value means no limit, which differs from a limit of 0. Seconds become frames at the chosen
// rate, rounded to the nearest: 2.5 s at 60 is 150 frames, and 0.01 s is 0.6, so 1 frame.
std::optional<long long> CommandLine::frame_limit() const {
    if (frames) return frames;
    if (seconds) return static_cast<long long>(std::llround(*seconds * fps));
    return std::nullopt;
}

// The same text stands in README.md under "Command line"; a test keeps the two alike.
const char* command_line_usage() {
    return "funpark [options]            play in a window, starting at the splash scene\n"
           "  --headless                 no window, no sound device, fixed frame time\n"
           "  --fps N                    frame rate, 1 to 1000 (default 60): the fixed step of a\n"
           "                             headless run, and the pace a window keeps\n"
           "  --data-dir DIR             where the store and analytics live\n"
           "                             (default $XDG_DATA_HOME/funpark, else ~/.local/share/funpark)\n"
           "  --log FILE                 also write the log to FILE\n"
           "  --scene NAME               start in that scene instead of the splash\n"
           "  --frames N | --seconds S   run that long, then quit (S at most 1e9)\n"
           "  --script FILE              run a scenario, with or without a window\n"
           "                             (exit 1 when a line fails, 2 when malformed)\n"
           "  --each V                   play only the run of that `# each:` value of the scenario\n"
           "  --record FILE              window: write what the player does as a scenario\n"
           "  --state-hash               at the end, print a hash of the scene's state and the store\n"
           "  --screenshot FILE --at-frame N   window only: write a PNG of frame N, then quit\n"
           "  --fail-service ads|analytics     make the local service fail every request\n"
           "  --fullscreen               window: fill the screen\n"
           "  --size WxH                 window size (default 1280x720)\n"
           "  --clock YYYY-MM-DDTHH:MM   the device's local date and time as the game reads it, running\n"
           "                             on from there (default: the system clock)\n"
           "  --rate-us-url URL          address the rate button opens (after the grown-up question)\n"
           "  --more-apps-url URL        address the more-games button opens (after it too)\n"
           "  --help, -h                 the options, then exit\n";
}

namespace {

using Why = std::optional<std::string>;

// The member is a template argument, so each flag gets a plain function that fits the table's
// pointer type. The value is ignored, as flags have none.
template <bool CommandLine::*Flag>
Why set_flag(CommandLine& out, const std::string&) {
    out.*Flag = true;
    return std::nullopt;
}

// Stores the text unchecked; an empty value leaves the field as if the option had not been given.
template <std::string CommandLine::*Text>
Why set_text(CommandLine& out, const std::string& value) {
    out.*Text = value;
    return std::nullopt;
}

// The lower bound matters beyond taste: frame times are computed as 1 divided by fps.
Why set_fps(CommandLine& out, const std::string& v) {
    long long n = 0;
    if (!parse_int(v, n) || n < 1 || n > 1000) return "--fps: not a frame rate from 1 to 1000: '" + v + "'";
    out.fps = static_cast<int>(n);
    return std::nullopt;
}

// Zero is allowed and is a real limit: the run then ends before its first frame.
Why set_frames(CommandLine& out, const std::string& v) {
    long long n = 0;
    if (!parse_int(v, n) || n < 0) return "--frames: not a frame count: '" + v + "'";
    out.frames = n;
    return std::nullopt;
}

Why set_seconds(CommandLine& out, const std::string& v) {
    double s = 0;
    if (!parse_double(v, s) || s < 0) return "--seconds: not a number of seconds: '" + v + "'";
    // The bound also keeps the frame count in range: 1e9 seconds at 1000 frames per second is
    // 1e12, well within long long.
    if (s > kMaxRunSeconds) return "--seconds: '" + v + "' is longer than any run (at most 1e9 seconds)";
    out.seconds = s;
    return std::nullopt;
}

// Frames are counted from 1 here, so 0 is refused, unlike in --frames.
Why set_at_frame(CommandLine& out, const std::string& v) {
    long long n = 0;
    if (!parse_int(v, n) || n < 1) return "--at-frame: not a frame number from 1: '" + v + "'";
    out.at_frame = n;
    return std::nullopt;
}

Why set_size(CommandLine& out, const std::string& v) {
    const auto x = v.find('x');
    long long w = 0, h = 0;
    // The missing x is tested first, since the substr calls rely on its position. "1280x720"
    // splits into "1280" and "720"; in "1280x720x2" the second part is "720x2", which is no
    // number. The limits come last, once both numbers are set.
    if (x == std::string::npos || !parse_int(v.substr(0, x), w) || !parse_int(v.substr(x + 1), h) || w < 64 ||
        h < 64 || w > 8192 || h > 8192) {
        return "--size: not a window size like 1280x720: '" + v + "'";
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return std::nullopt;
}

Why set_clock(CommandLine& out, const std::string& v) {
    const std::optional<std::int64_t> seconds = platform::WallClock::parse_local(v);
    if (!seconds) return "--clock: not a local date and time like 2024-05-06T09:30: '" + v + "'";
    out.clock = *seconds;
    return std::nullopt;
}

// Not set_text, because this field is optional: an empty value still counts as given, whereas
// absence means all the values.
Why set_each(CommandLine& out, const std::string& v) {
    out.each = v;
    return std::nullopt;
}

Why set_failing_service(CommandLine& out, const std::string& v) {
    if (v == "ads") {
        // Sets one flag and leaves the other alone, so giving the option twice, once with each
        // name, makes both services fail.
        out.fail_ads = true;
    } else if (v == "analytics") {
        out.fail_analytics = true;
    } else {
        return "--fail-service: expected ads or analytics, got '" + v + "'";
    }
    return std::nullopt;
}

// One option: whether a value follows it, whether a scenario's `# args:`
// line may give it (those that shape the run, none that names a file, a
// dir or another run), and what it sets.
struct Option {
    std::string_view name;
    bool takes_value;
    bool from_scenario;
    // Returns the message to show, or nothing when the value was taken. A flag's setter is called
    // with an empty text.
    Why (*apply)(CommandLine& out, const std::string& value);
};

// Names for the two bool columns of the table below, so that a row can be read without counting
// trues and falses.
constexpr bool kValue = true;
constexpr bool kFlag = false;
constexpr bool kScenarioToo = true;
constexpr bool kCommandLineOnly = false;

// The one list that both sources of options are read against. A new row is accepted at once, and
// its third column alone decides whether a scenario may use it; the usage text is kept separately
// and needs its own line.
const Option kOptions[] = {
    {"--headless", kFlag, kScenarioToo, set_flag<&CommandLine::headless>},
    {"--fullscreen", kFlag, kScenarioToo, set_flag<&CommandLine::fullscreen>},
    {"--help", kFlag, kCommandLineOnly, set_flag<&CommandLine::help>},
    {"-h", kFlag, kCommandLineOnly, set_flag<&CommandLine::help>},
    {"--fps", kValue, kScenarioToo, set_fps},
    {"--frames", kValue, kScenarioToo, set_frames},
    {"--seconds", kValue, kScenarioToo, set_seconds},
    {"--at-frame", kValue, kCommandLineOnly, set_at_frame},
    {"--size", kValue, kScenarioToo, set_size},
    {"--data-dir", kValue, kCommandLineOnly, set_text<&CommandLine::data_dir>},
    {"--log", kValue, kCommandLineOnly, set_text<&CommandLine::log_file>},
    {"--scene", kValue, kScenarioToo, set_text<&CommandLine::scene>},
    {"--script", kValue, kCommandLineOnly, set_text<&CommandLine::script>},
    {"--each", kValue, kCommandLineOnly, set_each},
    {"--record", kValue, kCommandLineOnly, set_text<&CommandLine::record>},
    {"--state-hash", kFlag, kCommandLineOnly, set_flag<&CommandLine::state_hash>},
    {"--screenshot", kValue, kCommandLineOnly, set_text<&CommandLine::screenshot>},
    {"--rate-us-url", kValue, kScenarioToo, set_text<&CommandLine::rate_us_address>},
    {"--more-apps-url", kValue, kScenarioToo, set_text<&CommandLine::more_apps_address>},
    {"--fail-service", kValue, kScenarioToo, set_failing_service},
    {"--clock", kValue, kScenarioToo, set_clock},
};

// The whole name has to match, so "--fps=30" is not found: a value is a separate argument. The
// pointer leads into the constant table and stays valid for the whole run.
const Option* find_option(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Built from the table, so the message that lists a scenario's options follows any change to the
// rows.
std::string scenario_options() {
    std::string out;
    for (const Option& option : kOptions) {
        if (option.from_scenario) out += (out.empty() ? "" : ", ") + std::string(option.name);
    }
    return out;
}

// Takes the arguments from left to right, so a repeated option's last value stands. On failure,
// out keeps what was set before the bad option.
Why read_options(const std::vector<std::string>& args, bool from_scenario, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = find_option(arg);
        if (option == nullptr) return "unknown option '" + arg + "'";
        if (from_scenario && !option->from_scenario) {
            return arg + " is not for a scenario to give (it gives " + scenario_options() + ")";
        }
        if (option->takes_value && i + 1 >= args.size()) return "option " + arg + " needs a value";
        // The check above makes the step to the next argument valid. That argument is taken as the
        // value whatever it looks like: "--log --headless" names a log file and sets no flag.
        if (auto why = option->apply(out, option->takes_value ? args[++i] : std::string())) return why;
    }
    return std::nullopt;
}

// Options that cannot go together, or want another.
struct Rule {
    bool (*broken)(const CommandLine& o);
    const char* message;
};

// Tested from top to bottom on the finished object, so the order in which the options were given
// plays no part and the first broken rule gives the message.
const Rule kRules[] = {
    {[](const CommandLine& o) { return o.frames && o.seconds; }, "give --frames or --seconds, not both"},
    {[](const CommandLine& o) { return !o.screenshot.empty() && !o.at_frame; }, "--screenshot needs --at-frame N"},
    {[](const CommandLine& o) { return o.at_frame && o.screenshot.empty(); }, "--at-frame needs --screenshot FILE"},
    {[](const CommandLine& o) { return !o.screenshot.empty() && o.headless; },
     "--screenshot needs a window; drop --headless"},
    {[](const CommandLine& o) { return o.each && o.script.empty(); }, "--each needs --script FILE"},
    {[](const CommandLine& o) { return !o.record.empty() && o.headless; }, "--record needs a window; drop --headless"},
    {[](const CommandLine& o) { return !o.record.empty() && !o.script.empty(); },
     "--record writes what a player does; give it without --script"},
};

Why check_together(const CommandLine& o) {
    for (const Rule& rule : kRules) {
        if (rule.broken(o)) return rule.message;
    }
    if (o.at_frame && (o.frames || o.seconds)) {
        // At most one limit is set, as the first rule has refused both together. The rounding
        // matches frame_limit, so this is the frame the run really ends on: --seconds 2 at 30 fps
        // gives 60, which makes --at-frame 60 valid and 61 too late.
        const double last = o.frames ? static_cast<double>(*o.frames) : std::round(*o.seconds * o.fps);
        if (static_cast<double>(*o.at_frame) > last) {
            return "--at-frame " + std::to_string(*o.at_frame) + " comes after the run's last frame, " +
                   std::to_string(static_cast<long long>(last));
        }
    }
    return std::nullopt;
}

}  // namespace

// Element 0 of args is already read as an option, so the program's name must not be in it.
platform::Expected<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                                   const std::vector<std::string>& from_scenario) {
    CommandLine out;
    if (auto why = read_options(args, false, out)) return platform::Failure{*why};
    // Comes second, so a scenario's value replaces the one from the command line: --fps 30 there
    // and --fps 60 here run at 60. The prefix tells the reader which source is at fault.
    if (auto why = read_options(from_scenario, true, out)) return platform::Failure{"`# args:` " + *why};
    // Waits for both sources, because a pair such as --frames and --seconds may come one from
    // each, and the last frame depends on the final fps.
    if (auto why = check_together(out)) return platform::Failure{*why};
    return out;
}
