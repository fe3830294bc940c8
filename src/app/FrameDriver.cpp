#include "app/FrameDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameScript.h"
#include "platform/ui/InputListener.h"
#include "scenario/ScenarioExecution.h"
#include "scenario/ScenarioGame.h"
#include "scenario/StateHash.h"

namespace {

// No window, no sound device: every frame counts 1/fps, so every run is
// the same run, and its clock is the frames' own.
class HeadlessHost : public FrameHost {
public:
    explicit HeadlessHost(int fps) : interval_(1.0 / fps) {}
    void take_events() override {}
    double now() override { return clock_; }
    bool real_time() const override { return false; }
    double display_interval() const override { return interval_; }
    platform::Expected<void> show(const FrameTiming&) override {
        clock_ += interval_;
        return {};
    }

private:
    double interval_;
    double clock_ = 0.0;
};

// The game ends as it does when its window is closed: whoever records the
// player hears it, and the quit handlers run at once.
void quit_as_closed(GameApp& app) {
    if (platform::InputListener* heard = app.input_listener()) heard->closed();
    app.engine().quit();
    app.engine().finish_quit();
}

int play(GameApp& app, const Scenario* scenario, bool to_the_end) {
    HeadlessHost host(app.options().fps);
    std::unique_ptr<ScenarioExecution> script;
    if (scenario != nullptr) script = std::make_unique<ScenarioExecution>(*scenario, app.scenario_game());
    FrameDriver headless(app, host, script.get());
    const int code = headless.run(to_the_end ? FrameDriver::Signals::Heard : FrameDriver::Signals::LeftAlone);
    return to_the_end ? headless.finish() : code;
}

}  // namespace

FrameDriver::FrameDriver(GameApp& app, FrameHost& host, platform::FrameScript* script)
    : app_(app), host_(host), script_(script), script_over_(script == nullptr),
      play_on_after_script_(!app.options().screenshot.empty()), frame_limit_(app.options().frame_limit()) {}

bool FrameDriver::step(std::optional<float> frame_seconds) {
    if (over_) return false;
    platform::Engine& engine = app_.engine();
    const double began = host_.now();
    if (frames_ > 0) {
        timing_.last_period = began - last_began_;
        timing_.last_busy = last_shown_ - last_began_;
    }
    host_.take_events();
    if (!carry_script_on()) return false;
    if (!engine.has_quit() && QuitSignals::requested()) quit_as_closed(app_);
    // --frames and --seconds: the frame after the last does not run.
    if (!engine.has_quit() && frame_limit_ && frames_ >= *frame_limit_) quit_as_closed(app_);
    if (engine.has_quit()) {
        finish_script();
        over_ = true;
        return false;
    }
    // A log file that refuses entries ends the run, whose exit code then says so.
    if (!app_.output_status()) engine.quit();

    timing_.frame_seconds = frame_seconds ? *frame_seconds : frame_time(began);
    last_began_ = began;
    engine.frame(timing_.frame_seconds);
    ++frames_;
    if (!script_over_) script_->frame_done();
    app_.report_service_trouble();

    timing_.display_interval = host_.display_interval();
    if (const auto shown = host_.show(timing_); !shown) {
        fail(shown.error());
        engine.finish_quit();
        over_ = true;
        return false;
    }
    last_shown_ = host_.now();
    if (engine.has_quit()) {
        finish_script();
        over_ = true;
    }
    return !over_;
}

int FrameDriver::run(Signals signals) {
    if (signals == Signals::Heard) QuitSignals::install();
    while (step()) host_.pace();
    return exit_code();
}

int FrameDriver::finish() {
    if (exit_code() == 0) {
        if (const auto done = host_.finish(); !done) fail(done.error());
    }
    return end_of_run(app_, exit_code());
}

int FrameDriver::exit_code() const {
    if (failed_code_ != 0) return failed_code_;
    return script_ != nullptr ? script_->exit_code() : 0;
}

bool FrameDriver::carry_script_on() {
    if (script_over_ || script_->next_frame()) return true;
    script_over_ = true;
    // The run ends with its script, unless a picture of a later frame is still to come.
    if (script_->killed() || script_->exit_code() != 0 || !play_on_after_script_) {
        over_ = true;
        return false;
    }
    return true;
}

void FrameDriver::finish_script() {
    if (script_over_) return;
    script_->next_frame();
    script_over_ = true;
}

float FrameDriver::frame_time(double began) const {
    if (!host_.real_time() || frames_ == 0) return 1.0f / static_cast<float>(app_.options().fps);
    return static_cast<float>(std::clamp(began - last_began_, 0.0, static_cast<double>(kLongestFrame)));
}

void FrameDriver::fail(const std::string& message) {
    std::cerr << "funpark: " << message << "\n";
    if (failure_.empty()) failure_ = message;
    failed_code_ = 2;
}

int end_of_run(GameApp& app, int code) {
    if (const auto recorded = app.finish_recording(); !recorded) {
        std::cerr << "funpark: " << recorded.error() << "\n";
        code = 2;
    }
    // The state the run ended in, before the quit notifications of the shut-down.
    if (app.options().state_hash) std::cout << "state hash " << state_hash_text(app.engine()) << "\n";
    if (app.killed()) {
        // As a killed process: no quit notifications, no queued writes, no
        // scene taken down; only what is on disk already stays.
        if (const auto output = app.output_status(); !output) {
            std::cerr << "funpark: " << output.error() << "\n";
            code = 2;
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    app.shut_down();
    if (const auto output = app.output_status(); !output) {
        std::cerr << "funpark: " << output.error() << "\n";
        return 2;
    }
    return code;
}

int run_headless(GameApp& app, const Scenario* scenario) { return play(app, scenario, true); }

int play_headless(GameApp& app, const Scenario* scenario) { return play(app, scenario, false); }
