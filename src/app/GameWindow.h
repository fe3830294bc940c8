#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Expected.h"

class GameApp;
struct Scenario;

namespace platform {
class Renderer;
class WindowSession;
}  // namespace platform

// The game in a desktop window, wired from the three backends: the sound
// output (opened first: opening it may set an environment variable, and the
// window's drivers start threads), the window with the app's engine, input
// and --record listener and the scenario as its frame script, and the
// renderer on the window's context. Besides, what the command line asks of
// a window run: a picture of frame N and then the end, or an end after
// --frames/--seconds.
class GameWindow {
public:
    // Fails, saying why, when the window, its context or the renderer
    // cannot be had. The scenario, when given, must outlive the window.
    static platform::Expected<std::unique_ptr<GameWindow>> open(GameApp& app, const Scenario* scenario);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Handles the events queued since the last call, runs one frame of
    // `dt` seconds, draws it and shows it. False once the run is over.
    bool step(float dt);
    bool running() const;
    // Shows what was drawn into the window since the last frame, without
    // running the game: benchmarks draw frames of their own with it.
    void present();
    void drawable_size(int& width, int& height) const;
    // 0, the scenario's code, or 2 when a frame could not be drawn or the
    // screenshot could not be written.
    int exit_code() const;
    long long frames_drawn() const { return frames_drawn_; }
    const platform::Renderer& renderer() const { return *renderer_; }
    platform::Renderer& renderer() { return *renderer_; }
    platform::WindowSession& session() { return *session_; }

    // The last drawn frame, RGBA rows from the top.
    std::vector<std::uint8_t> capture(int& width, int& height);
    // Where a point of the 1920×1080 canvas lies in the window, in the
    // coordinates SDL reports for the mouse.
    void canvas_to_window(float cx, float cy, int& wx, int& wy) const;

private:
    explicit GameWindow(GameApp& app);
    void after_drawing();

    GameApp& app_;
    std::unique_ptr<platform::WindowSession> session_;
    // Its GL objects go before the window's context.
    std::unique_ptr<platform::Renderer> renderer_;
    long long frames_drawn_ = 0;
    int failed_code_ = 0;
};

// True when this build can open a window.
bool window_support_available();
// Plays in a window until it is closed or the app quits; a scenario, when
// given, is carried out on the real clock. Returns the exit code.
int run_in_window(GameApp& app, const Scenario* scenario);
