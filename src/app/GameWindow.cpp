#include "app/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/GameApp.h"
#include "desktop/window/WindowSession.h"
#include "platform/core/Engine.h"

bool window_support_available() { return true; }

int run_in_window(GameApp& app, const Scenario* scenario) {
    platform::WindowSession session(app, scenario);
    if (!session.error().empty()) {
        std::cerr << "funpark: " << session.error() << "\n";
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    // Frames are paced to --fps (60 by default) even without vsync (a virtual
    // display), so a scenario's "wait S" lasts about S seconds here too.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, app.options().fps)));
    auto last = Clock::now();
    auto next = last + period;
    float dt = 1.0f / static_cast<float>(std::max(1, app.options().fps));
    while (session.step(dt)) {
        app.report_service_trouble();
        if (!app.output_problem().empty()) app.engine().quit();
        auto now = Clock::now();
        if (now < next) {
            std::this_thread::sleep_until(next);
            now = Clock::now();
        }
        // Behind by more than a frame: start counting afresh rather than rush.
        next = std::max(next + period, now);
        // A stall (a dragged window, a slow disk) must not fling objects: at most 0.1 s a frame.
        // A recorded session counts each frame as one period, as its replay will.
        if (app.options().record.empty()) dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    const CommandLine& options = app.options();
    if (!options.screenshot.empty() && options.at_frame && session.frames_drawn() < *options.at_frame &&
        session.exit_code() == 0) {
        std::cerr << "funpark: the game ended after frame " << session.frames_drawn() << ", before --at-frame "
                  << *options.at_frame << "; no screenshot written to " << options.screenshot << "\n";
        return 2;
    }
    return session.exit_code();
}
