#pragma once

#include <memory>

#include "app/FrameDriver.h"
#include "app/WindowHost.h"
#include "platform/core/Expected.h"

class ScenarioExecution;
struct Scenario;

// The game in a desktop window: the window's host with the frame driver
// that runs on it, and the scenario, when there is one, as its script.
class GameWindow : public WindowHost {
public:
    // Fails, saying why, when the window, its context or the renderer
    // cannot be had. The scenario, when given, must outlive the window.
    static platform::Expected<std::unique_ptr<GameWindow>> open(GameApp& app, const Scenario* scenario);
    ~GameWindow() override;

    // One frame of `dt` seconds, drawn and shown, with what the driver does
    // around it. False once the run is over.
    bool step(float dt) { return driver_->step(dt); }
    bool running() const { return !driver_->over(); }
    // 0, the scenario's code, or 2 when a frame could not be drawn or the
    // screenshot could not be written.
    int exit_code() const { return driver_->exit_code(); }
    FrameDriver& driver() { return *driver_; }

private:
    explicit GameWindow(GameApp& app);

    std::unique_ptr<ScenarioExecution> script_;
    std::unique_ptr<FrameDriver> driver_;
};

// Plays in a window until it is closed or the app quits, then ends the run;
// a scenario, when given, is carried out on the real clock. The exit code.
int run_in_window(GameApp& app, const Scenario* scenario);
