#include "app/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/GameApp.h"
#include "app/ScenarioExecution.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/Screenshot.h"
#include "desktop/sound/OpenAlAudioDevice.h"
#include "desktop/window/WindowSession.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputListener.h"

platform::Expected<std::unique_ptr<GameWindow>> GameWindow::open(GameApp& app, const Scenario* scenario) {
    platform::Engine& engine = app.engine();
    // Before the window, whose drivers start threads: it writes an environment variable.
    quiet_sound_libraries();
    const CommandLine& options = app.options();
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.title = "funpark";
    // A picture of a later frame still to come lets the game go on after the scenario.
    settings.play_on_after_script = !options.screenshot.empty();
    std::unique_ptr<platform::FrameScript> script;
    if (scenario != nullptr) script = std::make_unique<ScenarioExecution>(*scenario, app);
    auto session =
        platform::WindowSession::open(engine, app.ui_input(), app.input_listener(), settings, std::move(script));
    if (!session) return session.failure();
    auto renderer = platform::Renderer::open();
    if (!renderer) return renderer.failure();
    // Sound where the machine has an output; the engine's silent device
    // (which still moves the play heads) otherwise. Only once there is a
    // window: a machine without a display has its one line to say, no more.
    if (auto device = make_openal_audio_device()) {
        engine.audio().set_device(std::move(*device));
    } else {
        engine.log().plain("No sound output: " + device.error());
    }
    std::unique_ptr<GameWindow> window(new GameWindow(app));
    window->session_ = std::move(*session);
    window->renderer_ = std::move(*renderer);
    return window;
}

GameWindow::GameWindow(GameApp& app) : app_(app) {}

GameWindow::~GameWindow() = default;

bool GameWindow::step(float dt) {
    if (!session_->advance(dt)) return false;
    platform::Engine& engine = app_.engine();
    int w = 1, h = 1;
    session_->drawable_size(w, h);
    const platform::Expected<void> drawn =
        renderer_->render(engine.scenes().current(), w, h, engine.quality_level(), engine.time().time());
    if (!drawn) {
        // A program the driver refuses (they are built when first drawn with).
        std::cerr << "funpark: " << drawn.error() << "\n";
        failed_code_ = 2;
        engine.finish_quit();
        session_->stop();
        return false;
    }
    ++frames_drawn_;
    after_drawing();
    session_->present();
    return session_->running();
}

bool GameWindow::running() const { return session_->running(); }

void GameWindow::present() { session_->present(); }

void GameWindow::drawable_size(int& width, int& height) const { session_->drawable_size(width, height); }

int GameWindow::exit_code() const { return failed_code_ != 0 ? failed_code_ : session_->exit_code(); }

void GameWindow::after_drawing() {
    const CommandLine& options = app_.options();
    platform::Engine& engine = app_.engine();
    if (!options.screenshot.empty() && options.at_frame && frames_drawn_ == *options.at_frame) {
        int w = 0, h = 0;
        const std::vector<std::uint8_t> pixels = capture(w, h);
        if (const auto written = platform::Screenshot::write_png(options.screenshot, w, h, pixels); !written) {
            std::cerr << "funpark: " << written.error() << "\n";
            failed_code_ = 2;
        }
        if (app_.input_listener() != nullptr && !engine.has_quit()) app_.input_listener()->closed();
        engine.finish_quit();
        session_->finish_script();
    }
    if (const auto limit = options.frame_limit(); limit && frames_drawn_ >= *limit && !engine.has_quit()) {
        if (app_.input_listener() != nullptr) app_.input_listener()->closed();
        engine.finish_quit();
    }
}

std::vector<std::uint8_t> GameWindow::capture(int& width, int& height) {
    session_->drawable_size(width, height);
    return platform::Screenshot::read(width, height);
}

void GameWindow::canvas_to_window(float cx, float cy, int& wx, int& wy) const {
    session_->canvas_to_window(cx, cy, wx, wy);
}

bool window_support_available() { return true; }

int run_in_window(GameApp& app, const Scenario* scenario) {
    platform::Expected<std::unique_ptr<GameWindow>> opened = GameWindow::open(app, scenario);
    if (!opened) {
        std::cerr << "funpark: " << opened.error() << "\n";
        return 2;
    }
    GameWindow& window = **opened;
    using Clock = std::chrono::steady_clock;
    // Frames are paced to --fps (60 by default) even without vsync (a virtual
    // display), so a scenario's "wait S" lasts about S seconds here too.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, app.options().fps)));
    auto last = Clock::now();
    auto next = last + period;
    float dt = 1.0f / static_cast<float>(std::max(1, app.options().fps));
    while (window.step(dt)) {
        app.report_service_trouble();
        if (!app.output_status()) app.engine().quit();
        auto now = Clock::now();
        if (now < next) {
            std::this_thread::sleep_until(next);
            now = Clock::now();
        }
        // Behind by more than a frame: start counting afresh rather than rush.
        next = std::max(next + period, now);
        // A stall (a dragged window, a slow disk) must not fling objects: at most 0.1 s a frame.
        // A recorded session counts each frame as one period, as its replay will.
        if (app.options().record.empty()) dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    const CommandLine& options = app.options();
    if (!options.screenshot.empty() && options.at_frame && window.frames_drawn() < *options.at_frame &&
        window.exit_code() == 0) {
        std::cerr << "funpark: the game ended after frame " << window.frames_drawn() << ", before --at-frame "
                  << *options.at_frame << "; no screenshot written to " << options.screenshot << "\n";
        return 2;
    }
    return window.exit_code();
}
