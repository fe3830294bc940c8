#include "web/WebSession.h"

#include <algorithm>

#include "app/GameApp.h"
#include "desktop/CanvasMapping.h"
#include "desktop/EscapeAction.h"
#include "desktop/Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "web/WebCanvas.h"
#include "web/WebPage.h"

namespace platform {

WebSession::WebSession(GameApp& app, std::unique_ptr<WebCanvas> canvas, std::unique_ptr<Renderer> renderer)
    : app_(app), canvas_(std::move(canvas)), renderer_(std::move(renderer)),
      scene_loads_seen_(app.engine().scenes().loads_done()) {}

WebSession::~WebSession() {
    // The GL objects go before their context.
    renderer_.reset();
    canvas_.reset();
}

void WebSession::handle(const WindowEvent& e) {
    Engine& engine = app_.engine();
    Scene* scene = engine.scenes().current();
    int w = 1, h = 1;
    canvas_->drawable_size(w, h);
    const CanvasMapping map(w, h);
    const float cx = map.to_canvas_x(e.x);
    const float cy = map.to_canvas_y(e.y);
    switch (e.kind) {
    case WindowEvent::Kind::Quit: engine.quit(); break;
    case WindowEvent::Kind::Pause:
        pointers_.cancel_all();
        engine.send_pause(true);
        break;
    case WindowEvent::Kind::Resume: engine.send_pause(false); break;
    case WindowEvent::Kind::PointerDown:
        if (scene != nullptr) pointers_.press(*scene, e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::PointerMove:
        if (scene != nullptr) pointers_.move(*scene, e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::PointerUp:
        if (scene != nullptr) pointers_.release(*scene, e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::KeyDown:
    case WindowEvent::Kind::KeyUp: {
        const bool down = e.kind == WindowEvent::Kind::KeyDown;
        engine.input().queue_key(*e.key, down);
        if (down && *e.key == Key::Escape && scene != nullptr) EscapeAction::apply(*scene);
        break;
    }
    case WindowEvent::Kind::Resized: break;
    }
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
    if (engine.scenes().loads_done() != scene_loads_seen_) {
        scene_loads_seen_ = engine.scenes().loads_done();
        pointers_.forget_all();
    }
    int w = 1, h = 1;
    canvas_->drawable_size(w, h);
    renderer_->render(engine.scenes().current(), w, h, engine.quality_level(), engine.time().time());
    if (++frames_drawn_ == 1) web_page::first_picture();
    return !engine.has_quit();
}

}  // namespace platform
