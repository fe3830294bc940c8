#include "web/WebSession.h"

#include <algorithm>

#include "app/GameApp.h"
#include "desktop/render/Renderer.h"
#include "platform/ui/WindowEventRouting.h"
#include "platform/core/Engine.h"
#include "web/WebCanvas.h"
#include "web/WebPage.h"

namespace platform {

WebSession::WebSession(GameApp& app, std::unique_ptr<WebCanvas> canvas, std::unique_ptr<Renderer> renderer)
    : app_(app), canvas_(std::move(canvas)), renderer_(std::move(renderer)) {}

WebSession::~WebSession() {
    // The GL objects go before their context.
    renderer_.reset();
    canvas_.reset();
}

void WebSession::handle(const WindowEvent& e) {
    int w = 1, h = 1;
    canvas_->drawable_size(w, h);
    route_window_event(app_.engine(), app_.ui_input(), app_.input_listener(), e, w, h);
}

bool WebSession::step(double now_ms) {
    Engine& engine = app_.engine();
    if (engine.has_quit()) return false;
    // The real time since the last frame; a stall (a tab in the background,
    // a slow phone) must not fling objects: at most 0.1 s a frame.
    const float dt = last_ms_ < 0.0 ? 1.0f / 60.0f
                                    : static_cast<float>(std::clamp((now_ms - last_ms_) / 1000.0, 0.0, 0.1));
    last_ms_ = now_ms;
    if (engine.keep_awake() != keep_awake_) {
        keep_awake_ = engine.keep_awake();
        web_page::keep_awake(keep_awake_);
    }
    WindowEvent e;
    while (canvas_->poll(e)) handle(e);
    engine.frame(dt);
    int w = 1, h = 1;
    canvas_->drawable_size(w, h);
    renderer_->render(engine.scenes().current(), w, h, engine.quality_level(), engine.time().time());
    if (++frames_drawn_ == 1) web_page::first_picture();
    return !engine.has_quit();
}

}  // namespace platform
