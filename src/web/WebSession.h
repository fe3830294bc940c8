#pragma once

#include <memory>

class GameApp;

namespace platform {

class Renderer;
class WebCanvas;
struct WindowEvent;

// The game in the page, one frame per call from the browser's main loop:
// the events since the last frame, an engine frame on the real clock, and
// the picture drawn into the canvas (the browser shows it when the call
// returns).
class WebSession {
public:
    WebSession(GameApp& app, std::unique_ptr<WebCanvas> canvas, std::unique_ptr<Renderer> renderer);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // `now_ms` is the page's clock. False once the game has quit.
    bool step(double now_ms);

    WebCanvas& canvas() { return *canvas_; }
    long long frames_drawn() const { return frames_drawn_; }

private:
    void handle(const WindowEvent& e);

    GameApp& app_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<Renderer> renderer_;
    double last_ms_ = -1.0;
    long long frames_drawn_ = 0;
    bool keep_awake_ = false;
};

}  // namespace platform
