/*
 * Turns one window event into calls on the listener, the widgets and the engine. In each case that
 * acts, the listener is told first, with the same canvas coordinates the widgets get. Pointers go
 * straight to the widgets, while keys are queued on the engine's input.
 */
#include "platform/ui/WindowEventRouting.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/InputListener.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/WindowEvent.h"

namespace platform {

void route_window_event(Engine& engine, UiInput& ui, InputListener* heard, const WindowEvent& e,
                        int drawable_width, int drawable_height) {
    // After a quit, later events are dropped before even the listener hears them.
    if (engine.has_quit()) return;
    const CanvasMapping map(drawable_width, drawable_height);
    const float cx = map.to_canvas_x(e.x);
    const float cy = map.to_canvas_y(e.y);
    switch (e.kind) {
    case WindowEvent::Kind::Quit:
        // As a scenario's quit: the game hears it at once, and no frame follows.
        if (heard != nullptr) heard->closed();
        engine.quit();
        engine.finish_quit();
        break;
    case WindowEvent::Kind::Pause:
        if (heard != nullptr) heard->focus(true);
        // Held fingers are let go before the game hears of the pause; resuming does not press them
        // again.
        ui.cancel_all();
        engine.send_pause(true);
        break;
    case WindowEvent::Kind::Resume:
        if (heard != nullptr) heard->focus(false);
        engine.send_pause(false);
        break;
    case WindowEvent::Kind::PointerDown:
        if (heard != nullptr) heard->pointer_down(e.pointer, cx, cy);
        ui.pointer_down(e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::PointerMove:
        if (heard != nullptr) heard->pointer_moved(e.pointer, cx, cy);
        ui.pointer_moved(e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::PointerUp:
        if (heard != nullptr) heard->pointer_up(e.pointer, cx, cy);
        ui.pointer_up(e.pointer, cx, cy);
        break;
    case WindowEvent::Kind::KeyDown:
    case WindowEvent::Kind::KeyUp: {
        const bool down = e.kind == WindowEvent::Kind::KeyDown;
        // Key events must carry a key: dereferencing an empty optional is undefined behaviour.
        if (heard != nullptr) heard->key(*e.key, down);
        // Escape reaches the screen's back button through the engine's input.
        engine.input().queue_key(*e.key, down);
        break;
    }
    case WindowEvent::Kind::Resized: break;
    }
}

}  // namespace platform
