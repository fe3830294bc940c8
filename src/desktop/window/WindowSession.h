#pragma once

#include <memory>
#include <string>

#include "platform/core/Expected.h"

namespace platform {

class Engine;
class InputListener;
class SdlWindow;
class UiInput;
struct WindowEvent;

// The window asked for.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title;
};

// The game's window for the app's frame loop: take_events() hands what the
// window heard since the last frame to the engine and its UI (and keeps the
// screen on while the game asks), swap() shows what was drawn. The window
// knows nothing of what is played: it is handed the engine and the input
// the events go to.
class WindowSession {
public:
    // Opens the window with its GLES 3 context (current on return). `heard`
    // (may be null) hears every event before it acts.
    static Expected<std::unique_ptr<WindowSession>> open(Engine& engine, UiInput& ui, InputListener* heard,
                                                         const WindowSettings& settings);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    void take_events();
    // Shows what was drawn into the window since the last swap.
    void swap();

    Engine& engine() { return engine_; }
    void drawable_size(int& width, int& height) const;
    // Seconds between two refreshes of the display; 0 when it does not say.
    double refresh_interval() const;
    // Where a point of the 1920×1080 canvas lies in the window, in the
    // coordinates SDL reports for the mouse.
    void canvas_to_window(float cx, float cy, int& wx, int& wy) const;

private:
    WindowSession(Engine& engine, UiInput& ui, InputListener* heard, std::unique_ptr<SdlWindow> window);
    void handle(const WindowEvent& e);

    Engine& engine_;
    UiInput& ui_;
    InputListener* heard_;
    std::unique_ptr<SdlWindow> window_;
    bool keep_awake_ = false;
};

}  // namespace platform
