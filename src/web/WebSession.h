#pragma once

#include <memory>

namespace platform {

class Engine;
class InputListener;
class UiInput;
class WebCanvas;
struct WindowEvent;

// The page's canvas for the app's frame loop, one frame per call of the
// browser's main loop: take_events() hands what the page heard since the
// last frame to the engine and its UI (and keeps the screen on while the
// game asks); whoever draws then draws into the canvas, which the browser
// shows when the call returns. Like the desktop's window, it is handed the
// engine and the input and knows nothing of what is played.
class WebSession {
public:
    // `heard` (may be null) hears every event before it acts.
    WebSession(Engine& engine, UiInput& ui, InputListener* heard, std::unique_ptr<WebCanvas> canvas);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    void take_events();

    WebCanvas& canvas() { return *canvas_; }
    void drawable_size(int& width, int& height) const;

private:
    void handle(const WindowEvent& e);

    Engine& engine_;
    UiInput& ui_;
    InputListener* heard_;
    std::unique_ptr<WebCanvas> canvas_;
    bool keep_awake_ = false;
};

}  // namespace platform
