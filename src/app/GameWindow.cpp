/*
 * Opens the window with its script and driver, and plays a whole run in it.
 */
#include "app/GameWindow.h"

#include <iostream>

#include "app/GameApp.h"
#include "scenario/ScenarioExecution.h"
#include "scenario/ScenarioGame.h"

platform::Expected<std::unique_ptr<GameWindow>> GameWindow::open(GameApp& app, const Scenario* scenario) {
    std::unique_ptr<GameWindow> window(new GameWindow(app));
    if (auto opened = window->open_backends(); !opened) return opened.failure();
    // Made before the driver, which gets a plain pointer to it, null without a scenario.
    if (scenario != nullptr) window->script_ = std::make_unique<ScenarioExecution>(*scenario, app.scenario_game());
    window->driver_ = std::make_unique<FrameDriver>(app, *window, window->script_.get());
    return window;
}

GameWindow::GameWindow(GameApp& app) : WindowHost(app) {}

// The driver goes before the host it runs on.
GameWindow::~GameWindow() = default;

int run_in_window(GameApp& app, const Scenario* scenario) {
    platform::Expected<std::unique_ptr<GameWindow>> opened = GameWindow::open(app, scenario);
    if (!opened) {
        std::cerr << "funpark: " << opened.error() << "\n";
        // No driver exists yet, so the run is ended directly, which still closes the recording.
        return end_of_run(app, 2);
    }
    GameWindow& window = **opened;
    window.driver().run();
    // The code run() returns is dropped, as finish() gives the final one.
    return window.driver().finish();
}
