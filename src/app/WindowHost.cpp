#include "app/WindowHost.h"

#include <algorithm>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/Screenshot.h"
#include "desktop/sound/OpenAlAudioDevice.h"
#include "desktop/window/WindowSession.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputListener.h"

WindowHost::WindowHost(GameApp& app)
    : app_(app), period_(std::chrono::duration_cast<Clock::duration>(
                     std::chrono::duration<double>(1.0 / std::max(1, app.options().fps)))),
      next_frame_(Clock::now() + period_) {}

platform::Expected<void> WindowHost::open_backends() {
    platform::Engine& engine = app_.engine();
    // Before the window, whose drivers start threads: it writes an environment variable.
    quiet_sound_libraries();
    const CommandLine& options = app_.options();
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.title = "funpark";
    auto session = platform::WindowSession::open(engine, app_.ui_input(), app_.input_listener(), settings);
    if (!session) return session.failure();
    auto renderer = platform::Renderer::open();
    if (!renderer) return renderer.failure();
    session_ = std::move(*session);
    renderer_ = std::move(*renderer);
    // Sound where the machine has an output; the engine's silent device
    // (which still moves the play heads) otherwise. Only once there is a
    // window: a machine without a display has its one line to say, no more.
    if (auto device = make_openal_audio_device()) {
        engine.audio().set_device(std::move(*device));
    } else {
        engine.log().plain("No sound output: " + device.error());
    }
    return {};
}

WindowHost::~WindowHost() = default;

void WindowHost::take_events() { session_->take_events(); }

double WindowHost::now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// A recorded session counts each frame as one period, as its replay will.
bool WindowHost::real_time() const { return app_.options().record.empty(); }

double WindowHost::display_interval() const {
    const double refresh = session_->refresh_interval();
    return refresh > 0.0 ? refresh : std::chrono::duration<double>(period_).count();
}

platform::Expected<void> WindowHost::show(const FrameTiming&) {
    platform::Engine& engine = app_.engine();
    int w = 1, h = 1;
    session_->drawable_size(w, h);
    // A program the driver refuses fails here (they are built when first drawn with).
    const platform::Expected<void> drawn =
        renderer_->render(engine.scenes().current(), w, h, engine.quality_level(), engine.time().time());
    if (!drawn) return drawn;
    ++frames_drawn_;
    const CommandLine& options = app_.options();
    if (!options.screenshot.empty() && options.at_frame && frames_drawn_ == *options.at_frame) {
        if (auto written = take_screenshot(); !written) return written;
    }
    session_->swap();
    return {};
}

platform::Expected<void> WindowHost::take_screenshot() {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = capture(w, h);
    const platform::Expected<void> written = platform::Screenshot::write_png(app_.options().screenshot, w, h, pixels);
    if (platform::InputListener* heard = app_.input_listener(); heard != nullptr && !app_.engine().has_quit()) {
        heard->closed();
    }
    app_.engine().finish_quit();
    return written;
}

// Frames are paced to --fps (60 by default) even without vsync (a virtual
// display), so a scenario's "wait S" lasts about S seconds here too.
void WindowHost::pace() {
    auto now = Clock::now();
    if (now < next_frame_) {
        std::this_thread::sleep_until(next_frame_);
        now = Clock::now();
    }
    // Behind by more than a frame: start counting afresh rather than rush.
    next_frame_ = std::max(next_frame_ + period_, now);
}

platform::Expected<void> WindowHost::finish() {
    const CommandLine& options = app_.options();
    if (options.screenshot.empty() || !options.at_frame || frames_drawn_ >= *options.at_frame) return {};
    return platform::Failure{"the game ended after frame " + std::to_string(frames_drawn_) + ", before --at-frame " +
                             std::to_string(*options.at_frame) + "; no screenshot written to " + options.screenshot};
}

void WindowHost::present() { session_->swap(); }

void WindowHost::drawable_size(int& width, int& height) const { session_->drawable_size(width, height); }

std::vector<std::uint8_t> WindowHost::capture(int& width, int& height) {
    session_->drawable_size(width, height);
    return platform::Screenshot::read(width, height);
}

void WindowHost::canvas_to_window(float cx, float cy, int& wx, int& wy) const {
    session_->canvas_to_window(cx, cy, wx, wy);
}
