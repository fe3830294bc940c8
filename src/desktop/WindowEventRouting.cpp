/*
 * Turns one window event into a call on the engine, the pointer router or the escape action. The
 * canvas mapping is built afresh from the size passed with the event, so there is no stored size
 * to go stale. Pointer events and Escape's action are dropped when no scene is current, while
 * quit, pause, resume and keys still reach the engine.
 */
#include "desktop/WindowEventRouting.h"

#include "desktop/CanvasMapping.h"
#include "desktop/EscapeAction.h"
#include "desktop/PointerRouter.h"
#include "desktop/WindowEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

void route_window_event(Engine& engine, PointerRouter& pointers, const WindowEvent& e, int drawable_width,
                        int drawable_height) {
    Scene* scene = engine.scenes().current();
    const CanvasMapping map(drawable_width, drawable_height);
    const float cx = map.to_canvas_x(e.x);
    const float cy = map.to_canvas_y(e.y);
    switch (e.kind) {
    case WindowEvent::Kind::Quit: engine.quit(); break;
    case WindowEvent::Kind::Pause:
        // Held pointers are let go before the engine hears of the pause, so no press lasts through
        // it.
        pointers.cancel_all();
        engine.send_pause(true);
        break;
    case WindowEvent::Kind::Resume: engine.send_pause(false); break;
    case WindowEvent::Kind::PointerDown:
        if (scene != nullptr) pointers.press(*scene, e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::PointerMove:
        if (scene != nullptr) pointers.move(*scene, e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::PointerUp:
        if (scene != nullptr) pointers.release(*scene, e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::KeyDown:
    case WindowEvent::Kind::KeyUp: {
        const bool down = e.kind == WindowEvent::Kind::KeyDown;
        // Key events must carry a key, as it is read without a test. Escape is queued like the
        // others, and its action runs on the press only.
        engine.input().queue_key(*e.key, down);
        if (down && *e.key == Key::Escape && scene != nullptr) EscapeAction::apply(*scene);
        break;
    }
    case WindowEvent::Kind::Resized: break;
    }
}

}  // namespace platform
