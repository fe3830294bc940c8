#pragma once

namespace platform {

class Engine;
class PointerRouter;
struct WindowEvent;

// What one window event does to the game: a quit, a pause or resume, a
// pointer pressed, moved or released on the running scene's widgets (the
// drawable's pixels mapped onto the 1920×1080 canvas), a key for the engine
// and Escape's action. Shared by the desktop's window and the browser page.
void route_window_event(Engine& engine, PointerRouter& pointers, const WindowEvent& e, int drawable_width,
                        int drawable_height);

}  // namespace platform
