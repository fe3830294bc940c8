#pragma once

#include <optional>
#include <string>

#include "app/FrameHost.h"

class GameApp;
struct Scenario;
namespace platform {
class FrameScript;
}

// The one loop of the game, on every host: before each frame the host's
// events and the script's lines, a quit asked by a signal or by a log file
// that refuses entries, the frame limit; the frame itself, on the host's
// clock clamped to kLongestFrame or at 1/fps; after it the analytics loss
// report and the picture shown. A headless run is this driver with the
// headless host, with a script or without one.
class FrameDriver {
public:
    // A stall (a dragged window, a tab in the background) must not fling
    // objects: a frame on a real clock counts at most this long.
    static constexpr float kLongestFrame = 0.1f;

    // `script` (may be null) must outlive the driver.
    FrameDriver(GameApp& app, FrameHost& host, platform::FrameScript* script);

    // One frame with what comes before and after it; false once the run is
    // over. `frame_seconds`, when given, is the frame's time in place of the
    // host's clock (tests and benchmarks step a window at 1/60 s).
    bool step(std::optional<float> frame_seconds = std::nullopt);
    // Frames, paced by the host, until the run is over; the exit code so far.
    // A run that is the whole process hears its quit signals; one hosted in
    // another program (a test, the fuzzer, whose timer is SIGALRM) leaves
    // that program's signal handlers as they are.
    enum class Signals { Heard, LeftAlone };
    int run(Signals signals = Signals::Heard);
    // The end of the run: the host's last word, the --record file closed,
    // the state hash printed, then the shut-down (after a `kill`, the end of
    // the process, as a killed game's). The run's exit code.
    int finish();

    bool over() const { return over_; }
    // 0, the script's code, or 2 (a frame that could not be shown, a log
    // file that refused an entry, a host that did not do all it was asked).
    int exit_code() const;
    // Why the exit code is 2, the first reason; empty otherwise.
    const std::string& failure() const { return failure_; }
    long long frames() const { return frames_; }
    const FrameTiming& timing() const { return timing_; }

private:
    // The script's lines before the next frame; false when it killed the run.
    bool carry_script_on();
    // Once the game has quit, what is left of the script checks its final state.
    void finish_script();
    float frame_time(double began) const;
    void fail(const std::string& message);

    GameApp& app_;
    FrameHost& host_;
    platform::FrameScript* script_;
    bool script_over_;
    // The script being over does not end the run while a picture of a later
    // frame is still to be taken.
    bool play_on_after_script_;
    std::optional<long long> frame_limit_;
    long long frames_ = 0;
    double last_began_ = 0.0;
    double last_shown_ = 0.0;
    FrameTiming timing_;
    bool over_ = false;
    int failed_code_ = 0;
    std::string failure_;
};

// The end of a run with exit code `code` so far (FrameDriver::finish, or a
// window that could not open): the --record file closed, the state hash
// printed, the shut-down; after a `kill`, the end of the process. The exit code.
int end_of_run(GameApp& app, int code);

// A run without a window: the driver on the headless host, with the
// scenario's lines (may be null), to its end. The exit code.
int run_headless(GameApp& app, const Scenario* scenario);
// The same loop, without the end, for tests that look at the app after it.
int play_headless(GameApp& app, const Scenario* scenario);
