#include "desktop/window/WindowSession.h"

#include <exception>
#include <iostream>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "desktop/sound/OpenAlAudioDevice.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/Screenshot.h"
#include "desktop/window/SdlWindow.h"
#include "platform/ui/WindowEventRouting.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/InputListener.h"

namespace platform {

WindowSession::WindowSession(GameApp& app, const Scenario* scenario) : app_(app) {
    // Sound where the machine has an output; the engine's silent device
    // (which still moves the play heads) otherwise. Opened before the window,
    // whose drivers start threads: opening may write an environment variable.
    std::string no_sound;
    if (auto device = make_openal_audio_device(&no_sound)) {
        app.engine().audio().set_device(std::move(device));
    } else {
        app.engine().log().plain("No sound output: " + no_sound);
    }
    const CommandLine& options = app.options();
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    window_ = SdlWindow::open(wo, error_);
    if (!window_) return;
    try {
        renderer_ = std::make_unique<Renderer>();
    } catch (const std::exception& e) {
        error_ = e.what();
        return;
    }
    if (scenario != nullptr) {
        scenario_ = std::make_unique<ScenarioExecution>(*scenario, app);
        scenario_over_ = false;
    }
    running_ = true;
}

WindowSession::~WindowSession() {
    // The GL objects go before their context.
    renderer_.reset();
    window_.reset();
}

void WindowSession::handle(const WindowEvent& e) {
    int w = 1, h = 1;
    window_->drawable_size(w, h);
    route_window_event(app_.engine(), app_.ui_input(), app_.input_listener(), e, w, h);
}

void WindowSession::advance_scenario() {
    if (scenario_over_) return;
    if (scenario_->next_frame()) return;
    scenario_over_ = true;
    exit_code_ = scenario_->exit_code();
    // A kill ends the window at once, with no quit for the game to hear.
    if (scenario_->killed()) return;
    // A screenshot still to come lets the game go on running until its frame;
    // otherwise the app ends here, as a headless run does, without another frame.
    if (exit_code_ != 0 || app_.options().screenshot.empty()) app_.engine().finish_quit();
}

void WindowSession::finish_scenario() {
    // The checks after a quit still run, against the final state.
    while (scenario_->next_frame()) {
    }
    scenario_over_ = true;
    if (exit_code_ == 0) exit_code_ = scenario_->exit_code();
}

bool WindowSession::step(float dt) {
    if (!running_) return false;
    Engine& engine = app_.engine();
    // The game asks for a screen that stays on; the desktop's saver obeys.
    if (engine.keep_awake() != keep_awake_) {
        keep_awake_ = engine.keep_awake();
        window_->keep_awake(keep_awake_);
    }
    WindowEvent e;
    while (window_->poll(e)) handle(e);

    advance_scenario();
    if (scenario_ != nullptr && scenario_->killed()) {
        running_ = false;
        return false;
    }
    if (!engine.has_quit()) {
        engine.frame(dt);
        if (!scenario_over_) scenario_->frame_done();
    }
    if (engine.has_quit() && !scenario_over_) finish_scenario();

    int w = 1, h = 1;
    window_->drawable_size(w, h);
    try {
        renderer_->render(engine.scenes().current(), w, h, engine.quality_level(), engine.time().time());
    } catch (const std::runtime_error& e) {
        // A program the driver refuses (they are built when first drawn with).
        std::cerr << "funpark: " << e.what() << "\n";
        exit_code_ = 2;
        engine.finish_quit();
        running_ = false;
        return false;
    }
    ++frames_drawn_;
    after_drawing();
    window_->swap();
    if (engine.has_quit()) running_ = false;
    return running_;
}

void WindowSession::present() { window_->swap(); }

void WindowSession::drawable_size(int& width, int& height) const { window_->drawable_size(width, height); }

void WindowSession::after_drawing() {
    const CommandLine& options = app_.options();
    Engine& engine = app_.engine();
    if (!options.screenshot.empty() && options.at_frame && frames_drawn_ == *options.at_frame) {
        int w = 0, h = 0;
        const std::vector<std::uint8_t> pixels = capture(w, h);
        const std::string problem = Screenshot::write_png(options.screenshot, w, h, pixels);
        if (!problem.empty()) {
            std::cerr << "funpark: " << problem << "\n";
            exit_code_ = 2;
        }
        if (app_.input_listener() != nullptr && !engine.has_quit()) app_.input_listener()->closed();
        engine.finish_quit();
        if (!scenario_over_) finish_scenario();
    }
    if (const auto limit = options.frame_limit(); limit && frames_drawn_ >= *limit && !engine.has_quit()) {
        if (app_.input_listener() != nullptr) app_.input_listener()->closed();
        engine.finish_quit();
    }
}

std::vector<std::uint8_t> WindowSession::capture(int& width, int& height) {
    window_->drawable_size(width, height);
    return Screenshot::read(width, height);
}

void WindowSession::canvas_to_window(float cx, float cy, int& wx, int& wy) const {
    int dw = 1, dh = 1;
    window_->drawable_size(dw, dh);
    const CanvasMapping map(dw, dh);
    wx = static_cast<int>(map.to_window_x(cx));
    wy = static_cast<int>(map.to_window_y(cy));
}

}  // namespace platform
