#include "desktop/WindowRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "desktop/WindowSession.h"

bool window_support_available() { return true; }

int run_in_window(GameApp& app, const Scenario* scenario) {
    platform::WindowSession session(app, scenario);
    if (!session.error().empty()) {
        std::cerr << "funpark: " << session.error() << "\n";
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    // Without vsync (a virtual display) the loop would spin; a frame takes at least this long.
    constexpr auto kShortestFrame = std::chrono::microseconds(4000);
    auto last = Clock::now();
    float dt = 1.0f / 60.0f;
    while (session.step(dt)) {
        auto now = Clock::now();
        if (now - last < kShortestFrame) {
            std::this_thread::sleep_for(kShortestFrame - (now - last));
            now = Clock::now();
        }
        // A stall (a dragged window, a slow disk) must not fling objects: at most 0.1 s a frame.
        dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return session.exit_code();
}
