/*
 * Ties the window to the engine: each polled event is routed to the engine, the UI input and the
 * optional listener, and the frame loop's other calls pass straight to the window. The session
 * owns the window but merely points at the engine, the UI and the listener, so these must outlive
 * it.
 */
#include "desktop/window/WindowSession.h"

#include "desktop/window/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/WindowEventRouting.h"

namespace platform {

Expected<std::unique_ptr<WindowSession>> WindowSession::open(Engine& engine, UiInput& ui, InputListener* heard,
                                                             const WindowSettings& settings) {
    WindowOptions wo;
    wo.width = settings.width;
    wo.height = settings.height;
    wo.fullscreen = settings.fullscreen;
    wo.title = settings.title;
    Expected<std::unique_ptr<SdlWindow>> window = SdlWindow::open(wo);
    if (!window) return window.failure();
    // Plain new, as the constructor is private and std::make_unique could not reach it.
    return std::unique_ptr<WindowSession>(new WindowSession(engine, ui, heard, std::move(*window)));
}

WindowSession::WindowSession(Engine& engine, UiInput& ui, InputListener* heard, std::unique_ptr<SdlWindow> window)
    : engine_(engine), ui_(ui), heard_(heard), window_(std::move(window)) {}

// Defined here, where SdlWindow is a complete type, as unique_ptr needs to delete it.
WindowSession::~WindowSession() = default;

void WindowSession::handle(const WindowEvent& e) {
    int w = 1, h = 1;
    window_->drawable_size(w, h);
    route_window_event(engine_, ui_, heard_, e, w, h);
}

void WindowSession::take_events() {
    // The game asks for a screen that stays on; the desktop's saver obeys.
    if (engine_.keep_awake() != keep_awake_) {
        // keep_awake_ holds the last wish passed on and starts false, so a game that never asks
        // causes no call.
        keep_awake_ = engine_.keep_awake();
        window_->keep_awake(keep_awake_);
    }
    WindowEvent e;
    while (window_->poll(e)) handle(e);
}

void WindowSession::swap() { window_->swap(); }

void WindowSession::drawable_size(int& width, int& height) const { window_->drawable_size(width, height); }

double WindowSession::refresh_interval() const { return window_->refresh_interval(); }

void WindowSession::canvas_to_window(float cx, float cy, int& wx, int& wy) const {
    int dw = 1, dh = 1;
    window_->drawable_size(dw, dh);
    const CanvasMapping map(dw, dh);
    // The casts drop the fraction: 99.8 becomes 99.
    wx = static_cast<int>(map.to_window_x(cx));
    wy = static_cast<int>(map.to_window_y(cy));
}

}  // namespace platform
