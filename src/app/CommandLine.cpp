/*
 * Turns the argument strings into a CommandLine, or into the message that says what is wrong with
 * them. parse_command_line starts from the defaults and hands them to read_options, which walks
 * the arguments once, checking values as it meets them, and then checks the options against one
 * another. Those last checks have to wait for the end, since options may come in any order. For
 * the same reason a length in seconds stays in seconds until frame_limit() multiplies it by the
 * final frame rate.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/NumberText.h"

namespace {

// Succeeds only when the number takes up the whole text: 12x stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for long long. Negative numbers
// pass, so callers check the range themselves.
bool parse_int(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parse_double(const std::string& text, double& out) { return platform::parse_finite_number(text, out); }

}  // namespace

// Rounds to the nearest frame: 2.5 s at 60 fps gives 150, and 0.01 s gives 0.6, so 1. The largest
// allowed values, 1e9 s at 1000 fps, make 1e12 frames, which fits. An empty result means the run
// has no limit.
std::optional<long long> CommandLine::frame_limit() const {
    if (frames) return frames;
    if (seconds) return static_cast<long long>(std::llround(*seconds * fps));
    return std::nullopt;
}

// The same text stands in README.md under "Command line"; a test keeps the two alike.
const char* command_line_usage() {
    // One string joined from its pieces, so the caller has nothing to free. The defaults and
    // ranges in it are written out by hand and must follow CommandLine's initial values and the
    // checks in read_options.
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
           "  --rate-us-url URL          address the rate button opens (after the grown-up question)\n"
           "  --more-apps-url URL        address the more-games button opens (after it too)\n"
           "  --help, -h                 the options, then exit\n";
}

namespace {

// Stops at the first problem and may leave out half filled; parse_command_line then drops it. When
// an option is repeated, the later value replaces the earlier one.
platform::Expected<void> read_options(const std::vector<std::string>& args, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so --log --headless names a log file
        // called --headless. Moving i on makes the loop skip the value, while arg still refers to
        // the option and can be named in a message.
        auto value = [&](std::string& into) -> platform::Expected<void> {
            if (i + 1 >= args.size()) return platform::Failure{"option " + arg + " needs a value"};
            into = args[++i];
            return {};
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Sets a flag and reads on, so a bad option after --help still fails the command line.
            out.help = true;
        } else if (arg == "--fps") {
            if (auto e = value(v); !e) return e;
            long long n = 0;
            // The lower bound also keeps run_headless from dividing by zero, and the upper one
            // lets the value fit an int.
            if (!parse_int(v, n) || n < 1 || n > 1000) {
                return platform::Failure{"--fps: not a frame rate from 1 to 1000: '" + v + "'"};
            }
            out.fps = static_cast<int>(n);
        } else if (arg == "--frames") {
            if (auto e = value(v); !e) return e;
            long long n = 0;
            // Zero is allowed and means a run that ends before its first frame, whereas --at-frame
            // counts from 1.
            if (!parse_int(v, n) || n < 0) return platform::Failure{"--frames: not a frame count: '" + v + "'"};
            out.frames = n;
        } else if (arg == "--seconds") {
            if (auto e = value(v); !e) return e;
            double s = 0;
            if (!parse_double(v, s) || s < 0) {
                return platform::Failure{"--seconds: not a number of seconds: '" + v + "'"};
            }
            if (s > kMaxRunSeconds) {
                return platform::Failure{"--seconds: '" + v + "' is longer than any run (at most 1e9 seconds)"};
            }
            out.seconds = s;
        } else if (arg == "--at-frame") {
            if (auto e = value(v); !e) return e;
            long long n = 0;
            if (!parse_int(v, n) || n < 1) {
                return platform::Failure{"--at-frame: not a frame number from 1: '" + v + "'"};
            }
            out.at_frame = n;
        } else if (arg == "--size") {
            if (auto e = value(v); !e) return e;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // Splits at the first x: 1280x720 gives 1280 and 720. In 1280x720x2 the second part is
            // 720x2, which parse_int refuses, and a missing side is an empty text, refused as
            // well. The missing x is tested first, before its position is used to cut the text.
            if (x == std::string::npos || !parse_int(v.substr(0, x), w) || !parse_int(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                return platform::Failure{"--size: not a window size like 1280x720: '" + v + "'"};
            }
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else if (arg == "--data-dir") {
            // Text options such as this one go straight into their field, with no check here of
            // whether the file, directory or scene exists.
            if (auto e = value(out.data_dir); !e) return e;
        } else if (arg == "--log") {
            if (auto e = value(out.log_file); !e) return e;
        } else if (arg == "--scene") {
            if (auto e = value(out.scene); !e) return e;
        } else if (arg == "--script") {
            if (auto e = value(out.script); !e) return e;
        } else if (arg == "--each") {
            if (auto e = value(v); !e) return e;
            // Kept as an optional so that an empty value can be told from no --each at all.
            out.each = v;
        } else if (arg == "--record") {
            if (auto e = value(out.record); !e) return e;
        } else if (arg == "--state-hash") {
            out.state_hash = true;
        } else if (arg == "--screenshot") {
            if (auto e = value(out.screenshot); !e) return e;
        } else if (arg == "--rate-us-url") {
            if (auto e = value(out.rate_us_address); !e) return e;
        } else if (arg == "--more-apps-url") {
            if (auto e = value(out.more_apps_address); !e) return e;
        } else if (arg == "--fail-service") {
            if (auto e = value(v); !e) return e;
            if (v == "ads") {
                out.fail_ads = true;
            } else if (v == "analytics") {
                out.fail_analytics = true;
            } else {
                return platform::Failure{"--fail-service: expected ads or analytics, got '" + v + "'"};
            }
        } else {
            return platform::Failure{"unknown option '" + arg + "'"};
        }
    }
    // From here on the options are checked as a set. An empty text counts as not given for
    // --screenshot, --script and --record.
    if (out.frames && out.seconds) return platform::Failure{"give --frames or --seconds, not both"};
    if (!out.screenshot.empty() && !out.at_frame) return platform::Failure{"--screenshot needs --at-frame N"};
    if (out.at_frame && out.screenshot.empty()) return platform::Failure{"--at-frame needs --screenshot FILE"};
    if (!out.screenshot.empty() && out.headless) {
        return platform::Failure{"--screenshot needs a window; drop --headless"};
    }
    if (out.each && out.script.empty()) return platform::Failure{"--each needs --script FILE"};
    if (!out.record.empty() && out.headless) return platform::Failure{"--record needs a window; drop --headless"};
    if (!out.record.empty() && !out.script.empty()) {
        return platform::Failure{"--record writes what a player does; give it without --script"};
    }
    if (out.at_frame && (out.frames || out.seconds)) {
        // Rounds seconds as frame_limit() does, so both agree on the last frame. With --seconds 10
        // at 60 fps that is 600: --at-frame 600 passes and 601 is refused. Without a limit there
        // is nothing to compare.
        const double last = out.frames ? static_cast<double>(*out.frames) : std::round(*out.seconds * out.fps);
        if (static_cast<double>(*out.at_frame) > last) {
            return platform::Failure{"--at-frame " + std::to_string(*out.at_frame) +
                                     " comes after the run's last frame, " +
                                     std::to_string(static_cast<long long>(last))};
        }
    }
    return {};
}

}  // namespace

platform::Expected<CommandLine> parse_command_line(const std::vector<std::string>& args) {
    CommandLine out;
    if (auto read = read_options(args, out); !read) return read.failure();
    return out;
}
