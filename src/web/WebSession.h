#pragma once

#include <memory>

namespace platform {

class Engine;
class InputListener;
class UiInput;
class WebCanvas;
struct WindowEvent;

// The game in the page, one frame per call from the browser's main loop:
// advance() takes the events since the last frame to the engine and its UI
// and runs an engine frame on the real clock; whoever draws then draws into
// the canvas (the browser shows it when the call returns). Like the
// desktop's window, it is handed the engine and the input and knows
// nothing of what is played.
class WebSession {
public:
    // `heard` (may be null) hears every event before it acts.
    WebSession(Engine& engine, UiInput& ui, InputListener* heard, std::unique_ptr<WebCanvas> canvas);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // `now_ms` is the page's clock. False once the game has quit: nothing
    // more to draw.
    bool advance(double now_ms);
    // Hands the events queued since the last frame to the game now, without
    // a frame: a page being hidden or left may never get another one, and
    // what the game does on a pause (it saves) must happen before it goes.
    void deliver_events();

    WebCanvas& canvas() { return *canvas_; }
    void drawable_size(int& width, int& height) const;

private:
    void handle(const WindowEvent& e);

    Engine& engine_;
    UiInput& ui_;
    InputListener* heard_;
    std::unique_ptr<WebCanvas> canvas_;
    double last_ms_ = -1.0;
    bool keep_awake_ = false;
};

}  // namespace platform
