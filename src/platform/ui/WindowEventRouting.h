#pragma once

namespace platform {

class Engine;
class InputListener;
class UiInput;
struct WindowEvent;

// What one window event does to the game: a quit (heard at once, with no
// further frame), a pause or resume, a pointer pressed, moved or released on
// the running scene's widgets through `ui` (the drawable's pixels mapped onto
// the 1920×1080 canvas), and a key for the engine's input, which routes
// Escape to the screen's back button. `heard`, when set, hears each event
// before it acts (the --record writer). Shared by the desktop's window and
// the browser page.
void route_window_event(Engine& engine, UiInput& ui, InputListener* heard, const WindowEvent& e,
                        int drawable_width, int drawable_height);

}  // namespace platform
