#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>


class GameApp;
class ScenarioExecution;
struct Scenario;

namespace platform {

class Renderer;
class SdlWindow;
struct WindowEvent;

// The game in a window, one frame at a time: events in, an engine frame, a
// drawn picture out. The window runner calls step() on the real clock;
// tests call it with a fixed frame time and feed SDL events in between.
class WindowSession {
public:
    WindowSession(GameApp& app, const Scenario* scenario);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Empty when the window, its context and the renderer are up.
    const std::string& error() const { return error_; }

    // Handles the events queued since the last call, runs one frame of
    // `dt` seconds, draws it and shows it. False once the session is over.
    bool step(float dt);
    bool running() const { return running_; }
    // Shows what was drawn into the window since the last frame, without
    // running the game: benchmarks draw frames of their own with it.
    void present();
    void drawable_size(int& width, int& height) const;
    // 0, the scenario's code, or 2 when the screenshot could not be written.
    int exit_code() const { return exit_code_; }
    long long frames_drawn() const { return frames_drawn_; }
    const Renderer& renderer() const { return *renderer_; }
    Renderer& renderer() { return *renderer_; }

    // The last drawn frame, RGBA rows from the top.
    std::vector<std::uint8_t> capture(int& width, int& height);
    // Where a point of the 1920×1080 canvas lies in the window, in the
    // coordinates SDL reports for the mouse.
    void canvas_to_window(float cx, float cy, int& wx, int& wy) const;

private:
    void handle(const WindowEvent& e);
    void advance_scenario();
    void finish_scenario();
    void after_drawing();

    GameApp& app_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ScenarioExecution> scenario_;
    std::string error_;
    bool running_ = false;
    bool scenario_over_ = true;
    int exit_code_ = 0;
    long long frames_drawn_ = 0;
    bool keep_awake_ = false;
};

}  // namespace platform
