#pragma once

#include <memory>
#include <string>

#include "platform/core/Expected.h"
#include "platform/ui/WindowEvent.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title;
};

// The platform side: an SDL2 window with an OpenGL ES 3.0 context, and its
// events turned into WindowEvents. Focus and visibility changes come out as
// one Pause/Resume per real change, however many SDL events announce it.
class SdlWindow {
public:
    // Fails, saying why, when SDL, the window or the context cannot be had.
    static Expected<std::unique_ptr<SdlWindow>> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The next event, if any.
    bool poll(WindowEvent& out);
    void drawable_size(int& width, int& height) const;
    void swap();
    // Seconds between two refreshes of the window's display; 0 when the
    // display does not say (a virtual one).
    double refresh_interval() const;
    // Keeps the screen from blanking while the game runs.
    void keep_awake(bool on);

    // Translation of one SDL event (the window's own state aside), for tests.
    static std::optional<Key> key_from_sdl(int keycode);

private:
    SdlWindow() = default;
    // Empty when SDL found a display, or was told by name to draw without one.
    static std::string missing_display();
    bool translate(const SDL_Event& e, WindowEvent& out);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool paused_ = false;
    bool mouse_down_ = false;
};

}  // namespace platform
