#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/FrameHost.h"
#include "platform/core/Expected.h"

class GameApp;

namespace platform {
class Renderer;
class WindowSession;
}  // namespace platform

// The frame driver's host in a desktop window, wired from the three
// backends. The sound output opens first (opening it may set an environment
// variable, and the window's drivers start threads), then the window with
// the app's engine, input and --record listener, then the renderer on the
// window's context. Its own part of each frame: the window's events, the
// picture drawn and shown (and written as a PNG at --at-frame, which ends
// the run), frames paced to --fps.
class WindowHost : public FrameHost {
public:
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Shows what was drawn into the window since the last frame, without
    // running the game: benchmarks draw frames of their own with it.
    void present();
    void drawable_size(int& width, int& height) const;
    long long frames_drawn() const { return frames_drawn_; }
    const platform::Renderer& renderer() const { return *renderer_; }
    platform::Renderer& renderer() { return *renderer_; }
    platform::WindowSession& session() { return *session_; }

    // The last drawn frame, RGBA rows from the top.
    std::vector<std::uint8_t> capture(int& width, int& height);
    // Where a point of the 1920×1080 canvas lies in the window, in the
    // coordinates SDL reports for the mouse.
    void canvas_to_window(float cx, float cy, int& wx, int& wy) const;

    void take_events() override;
    double now() override;
    bool real_time() const override;
    double display_interval() const override;
    platform::Expected<void> show(const FrameTiming& timing) override;
    void pace() override;
    platform::Expected<void> finish() override;

protected:
    explicit WindowHost(GameApp& app);
    // Fails, saying why, when the window, its context or the renderer cannot be had.
    platform::Expected<void> open_backends();
    GameApp& app_;

private:
    using Clock = std::chrono::steady_clock;
    // The picture of --at-frame, written; then the run ends as a closed window's.
    platform::Expected<void> take_screenshot();

    std::unique_ptr<platform::WindowSession> session_;
    // Its GL objects go before the window's context.
    std::unique_ptr<platform::Renderer> renderer_;
    Clock::duration period_{};
    Clock::time_point next_frame_{};
    long long frames_drawn_ = 0;
};
