#pragma once

#include <memory>
#include <string>

#include "platform/core/Expected.h"

namespace platform {

class Engine;
class FrameScript;
class InputListener;
class SdlWindow;
class UiInput;
struct WindowEvent;

// The window asked for, and how a run in it ends.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title;
    // When the script is over and all held, the game quits, as a headless
    // run does; unless it should play on (a picture of a later frame is
    // still to be taken).
    bool play_on_after_script = false;
};

// The game in a window, one frame at a time, for a loop that draws in
// between: advance() takes the window's events to the engine and its UI,
// carries the frame script (when there is one) over to the next frame and
// runs that frame; then whoever draws draws, and present() shows it. The
// window knows nothing of what is played: it is handed the engine, the
// input the events go to and the script.
class WindowSession {
public:
    // Opens the window with its GLES 3 context (current on return). `heard`
    // (may be null) hears every event before it acts; `script` may be null.
    static Expected<std::unique_ptr<WindowSession>> open(Engine& engine, UiInput& ui, InputListener* heard,
                                                         const WindowSettings& settings,
                                                         std::unique_ptr<FrameScript> script = nullptr);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Handles the events queued since the last call, then runs one frame of
    // `dt` seconds. True when there is a frame to draw and present; false
    // once the session is over (the script killed the run, or it had ended).
    bool advance(float dt);
    // Shows what was drawn into the window since the last frame. Once the
    // game has quit the session is over.
    void present();
    // Ends the session without showing another frame (a picture that could
    // not be drawn).
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // Whether the script is over (or there was none), and what it ended with.
    bool script_over() const { return script_over_; }
    int exit_code() const { return exit_code_; }
    // Carries out what is left of the script at once, against the state the
    // game is in: the checks after a quit.
    void finish_script();

    Engine& engine() { return engine_; }
    void drawable_size(int& width, int& height) const;
    // Where a point of the 1920×1080 canvas lies in the window, in the
    // coordinates SDL reports for the mouse.
    void canvas_to_window(float cx, float cy, int& wx, int& wy) const;

private:
    WindowSession(Engine& engine, UiInput& ui, InputListener* heard, const WindowSettings& settings,
                  std::unique_ptr<FrameScript> script, std::unique_ptr<SdlWindow> window);
    void handle(const WindowEvent& e);
    void advance_script();

    Engine& engine_;
    UiInput& ui_;
    InputListener* heard_;
    WindowSettings settings_;
    std::unique_ptr<FrameScript> script_;
    std::unique_ptr<SdlWindow> window_;
    bool running_ = true;
    bool script_over_ = true;
    int exit_code_ = 0;
    bool keep_awake_ = false;
};

}  // namespace platform
