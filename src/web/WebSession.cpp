#include "web/WebSession.h"

#include <algorithm>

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

bool WebSession::advance(double now_ms) {
    if (engine_.has_quit()) return false;
    // The real time since the last frame; a stall (a tab in the background,
    // a slow phone) must not fling objects: at most 0.1 s a frame.
    const float dt = last_ms_ < 0.0 ? 1.0f / 60.0f
                                    : static_cast<float>(std::clamp((now_ms - last_ms_) / 1000.0, 0.0, 0.1));
    last_ms_ = now_ms;
    if (engine_.keep_awake() != keep_awake_) {
        keep_awake_ = engine_.keep_awake();
        web_page::keep_awake(keep_awake_);
    }
    deliver_events();
    engine_.frame(dt);
    return true;
}

void WebSession::deliver_events() {
    WindowEvent e;
    while (canvas_->poll(e)) handle(e);
}

void WebSession::drawable_size(int& width, int& height) const { canvas_->drawable_size(width, height); }

}  // namespace platform
