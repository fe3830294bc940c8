/*
 * Passes each event queued on the canvas through handle() to the engine and its UI, after telling
 * the page whether the screen must stay on.
 */
#include "web/WebSession.h"

#include "platform/core/Engine.h"
#include "platform/ui/WindowEventRouting.h"
#include "web/WebCanvas.h"
#include "web/WebPage.h"

namespace platform {

WebSession::WebSession(Engine& engine, UiInput& ui, InputListener* heard, std::unique_ptr<WebCanvas> canvas)
    : engine_(engine), ui_(ui), heard_(heard), canvas_(std::move(canvas)) {}

WebSession::~WebSession() = default;

void WebSession::handle(const WindowEvent& e) {
    int w = 1, h = 1;
    canvas_->drawable_size(w, h);
    route_window_event(engine_, ui_, heard_, e, w, h);
}

void WebSession::take_events() {
    // The page is told only of a change; one made by the events below reaches it on the next call.
    if (engine_.keep_awake() != keep_awake_) {
        keep_awake_ = engine_.keep_awake();
        web_page::keep_awake(keep_awake_);
    }
    WindowEvent e;
    while (canvas_->poll(e)) handle(e);
}

void WebSession::drawable_size(int& width, int& height) const { canvas_->drawable_size(width, height); }

}  // namespace platform
