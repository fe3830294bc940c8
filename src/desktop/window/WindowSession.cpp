#include "desktop/window/WindowSession.h"

#include "desktop/window/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameScript.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/WindowEventRouting.h"

namespace platform {

Expected<std::unique_ptr<WindowSession>> WindowSession::open(Engine& engine, UiInput& ui, InputListener* heard,
                                                             const WindowSettings& settings,
                                                             std::unique_ptr<FrameScript> script) {
    WindowOptions wo;
    wo.width = settings.width;
    wo.height = settings.height;
    wo.fullscreen = settings.fullscreen;
    wo.title = settings.title;
    Expected<std::unique_ptr<SdlWindow>> window = SdlWindow::open(wo);
    if (!window) return window.failure();
    return std::unique_ptr<WindowSession>(
        new WindowSession(engine, ui, heard, settings, std::move(script), std::move(*window)));
}

WindowSession::WindowSession(Engine& engine, UiInput& ui, InputListener* heard, const WindowSettings& settings,
                             std::unique_ptr<FrameScript> script, std::unique_ptr<SdlWindow> window)
    : engine_(engine), ui_(ui), heard_(heard), settings_(settings), script_(std::move(script)),
      window_(std::move(window)), script_over_(script_ == nullptr) {}

WindowSession::~WindowSession() = default;

void WindowSession::handle(const WindowEvent& e) {
    int w = 1, h = 1;
    window_->drawable_size(w, h);
    route_window_event(engine_, ui_, heard_, e, w, h);
}

void WindowSession::advance_script() {
    if (script_over_) return;
    if (script_->next_frame()) return;
    script_over_ = true;
    exit_code_ = script_->exit_code();
    // A kill ends the window at once, with no quit for the game to hear.
    if (script_->killed()) return;
    // A picture still to come lets the game go on running until its frame;
    // otherwise the game ends here, as a headless run does, without another frame.
    if (exit_code_ != 0 || !settings_.play_on_after_script) engine_.finish_quit();
}

void WindowSession::finish_script() {
    if (script_over_) return;
    // The checks after a quit still run, against the final state.
    while (script_->next_frame()) {
    }
    script_over_ = true;
    exit_code_ = script_->exit_code();
}

bool WindowSession::advance(float dt) {
    if (!running_) return false;
    // The game asks for a screen that stays on; the desktop's saver obeys.
    if (engine_.keep_awake() != keep_awake_) {
        keep_awake_ = engine_.keep_awake();
        window_->keep_awake(keep_awake_);
    }
    WindowEvent e;
    while (window_->poll(e)) handle(e);

    advance_script();
    if (script_ != nullptr && script_->killed()) {
        running_ = false;
        return false;
    }
    if (!engine_.has_quit()) {
        engine_.frame(dt);
        if (!script_over_) script_->frame_done();
    }
    if (engine_.has_quit()) finish_script();
    return true;
}

void WindowSession::present() {
    window_->swap();
    if (engine_.has_quit()) running_ = false;
}

void WindowSession::drawable_size(int& width, int& height) const { window_->drawable_size(width, height); }

void WindowSession::canvas_to_window(float cx, float cy, int& wx, int& wy) const {
    int dw = 1, dh = 1;
    window_->drawable_size(dw, dh);
    const CanvasMapping map(dw, dh);
    wx = static_cast<int>(map.to_window_x(cx));
    wy = static_cast<int>(map.to_window_y(cy));
}

}  // namespace platform
