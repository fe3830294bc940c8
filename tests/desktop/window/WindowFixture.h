#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"

namespace platform {
class Scene;
}

// The game in a real (offscreen) window at a small size, stepped at a
// fixed 1/60 s, with SDL events fed in as a player's would arrive.
class WindowFixture {
public:
    explicit WindowFixture(CommandLine options = {});
    ~WindowFixture();

    // Replaces the build list with one test scene and loads it.
    void load_test_scene(std::function<void(platform::Scene&)> build);
    // Loads the game's first scene (--scene or the splash).
    void load_first_scene();
    void open_window(const Scenario* scenario = nullptr);

    void step(int frames = 1);
    platform::Scene& scene();
    GameApp& app() { return *app_; }
    // The game's window: its session, renderer and pictures.
    GameWindow& session() { return *session_; }
    const std::filesystem::path& dir() const { return dir_; }

    void push(const SDL_Event& e);
    // One mouse event at a canvas point: a left button down or up, or a
    // move with the left button held.
    void mouse(Uint32 type, float cx, float cy);
    void mouse_tap_canvas(float cx, float cy);
    void finger_tap_canvas(float cx, float cy);
    void window_event(Uint8 what);
    void key(SDL_Keycode code, bool down);

    static CommandLine small_window();

private:
    std::filesystem::path dir_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameWindow> session_;
};

// Distinct colours and the spread of brightness of an RGBA picture.
struct PictureStats {
    std::size_t distinct_colours = 0;
    double mean_luma = 0;
    double luma_spread = 0;  // standard deviation
    double mean_saturation = 0;
};
PictureStats picture_stats(const std::vector<std::uint8_t>& rgba);
