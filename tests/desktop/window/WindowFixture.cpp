/*
 * Runs the game in an SDL window without a display and turns canvas positions, taps and keys into
 * SDL events. A scene is loaded first, then open_window creates the session, which step and the
 * pointer helpers dereference. The input helpers only queue events through push, so a test steps
 * afterwards before it looks for an effect. picture_stats stands apart and reduces a captured
 * picture to a few comparable numbers.
 */
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

// Mesa's software renderer keeps allocations until the process ends; they
// are not the game's, so this program alone does not report leaks.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

// No display needed: SDL's offscreen driver gives an EGL context on Mesa.
[[maybe_unused]] const bool kOffscreen = [] {
    // The last argument 0 keeps a driver already set in the environment, so a run can still choose
    // a visible one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return true;
}();

std::filesystem::path fresh_dir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("funpark-desktop-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

CommandLine WindowFixture::small_window() {
    CommandLine o;
    o.width = 640;
    o.height = 360;
    return o;
}

WindowFixture::WindowFixture(CommandLine options) : dir_(fresh_dir()) {
    // Overwrites any data_dir the caller gave, so saved data stays within this fixture's own
    // directory.
    options.data_dir = dir_.string();
    app_ = GameApp::start(options).value();
}

WindowFixture::~WindowFixture() {
    // The window was opened on *app_, so it goes before the app shuts down. The directory is
    // removed last, with an error code so that the destructor does not throw.
    session_.reset();
    app_->shut_down();
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void WindowFixture::load_test_scene(std::function<void(platform::Scene&)> build) {
    app_->engine().scenes().set_build_list({{{"Test"}, std::move(build)}});
    app_->engine().scenes().load_now("Test");
}

void WindowFixture::load_first_scene() { ASSERT_TRUE(app_->load_first_scene()); }

void WindowFixture::open_window(const Scenario* scenario) {
    auto opened = GameWindow::open(*app_, scenario);
    // A failed assertion returns from this method only: session_ stays null and the calling test
    // carries on.
    ASSERT_EQ(opened.error(), "");
    session_ = std::move(*opened);
}

void WindowFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) session_->step(1.0f / 60.0f);
}

platform::Scene& WindowFixture::scene() { return *app_->engine().scenes().current(); }

void WindowFixture::push(const SDL_Event& e) {
    // SDL_PushEvent takes a non-const pointer. It returns 1 when queued, 0 when filtered out and a
    // negative number on error.
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

void WindowFixture::mouse(Uint32 type, float cx, float cy) {
    int x = 0, y = 0;
    session_->canvas_to_window(cx, cy, x, y);
    SDL_Event e{};
    e.type = type;
    // The motion and button fields share one union, so only the part that matches the type is
    // filled.
    if (type == SDL_MOUSEMOTION) {
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

void WindowFixture::mouse_tap_canvas(float cx, float cy) {
    int x = 0, y = 0;
    session_->canvas_to_window(cx, cy, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
}

void WindowFixture::finger_tap_canvas(float cx, float cy) {
    int x = 0, y = 0;
    session_->canvas_to_window(cx, cy, x, y);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window, so pixel 320 of 640 becomes 0.5. The
    // divisors tie this helper to the size of small_window.
    e.tfinger.x = static_cast<float>(x) / 640.0f;
    e.tfinger.y = static_cast<float>(y) / 360.0f;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
}

void WindowFixture::window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

void WindowFixture::key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    push(e);
}

PictureStats picture_stats(const std::vector<std::uint8_t>& rgba) {
    PictureStats s;
    std::unordered_set<std::uint32_t> colours;
    double sum = 0, sum2 = 0, sat = 0;
    const std::size_t n = rgba.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        colours.insert(static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
        // The weights add up to 1, so white gives 255. Alpha counts in none of the figures.
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sum2 += l * l;
        const int hi = std::max({p[0], p[1], p[2]});
        const int lo = std::min({p[0], p[1], p[2]});
        sat += hi > 0 ? static_cast<double>(hi - lo) / hi : 0.0;
    }
    s.distinct_colours = colours.size();
    if (n > 0) {
        s.mean_luma = sum / static_cast<double>(n);
        // The spread is the root of the mean square less the squared mean: lumas 0 and 200 give
        // sqrt(20000 - 10000) = 100. Rounding can push a flat picture just below zero, hence the
        // max.
        s.luma_spread = std::sqrt(std::max(0.0, sum2 / static_cast<double>(n) - s.mean_luma * s.mean_luma));
        s.mean_saturation = sat / static_cast<double>(n);
    }
    return s;
}
