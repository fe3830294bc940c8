#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Expected.h"
#include "platform/ui/WindowEvent.h"

namespace platform {

// The page's side of the game: the WebGL 2 context on the page's canvas and
// the browser's input turned into the window's events. The canvas keeps a
// 1920×1080 picture that the page scales to fit; pointers come out in its
// pixels (each finger its own id, the mouse -1), keys as engine keys.
// Hidden, unfocused and (on a phone held upright) turned: each is a reason
// to pause, and the game gets one Pause when the first comes and one Resume
// when the last goes.
class WebCanvas {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    // Fails, saying why, when the page has no WebGL 2.
    static Expected<std::unique_ptr<WebCanvas>> open(const char* selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool poll(WindowEvent& out);
    void drawable_size(int& width, int& height) const;

    enum PauseReason : unsigned { Hidden = 1, Unfocused = 2, Turned = 4 };
    void set_pause_reason(PauseReason reason, bool on);
    // The phone's back button (the page reports it) acts as Escape.
    void back_pressed();

    // The keyboard's code of a key ("KeyW", "ArrowUp", "Escape"...).
    static std::optional<Key> key_from_code(std::string_view code);

    // Pointer handlers, public for the browser's C callbacks.
    void pointer(WindowEvent::Kind kind, std::int64_t id, double client_x, double client_y);
    void key(bool down, std::string_view code);

private:
    WebCanvas() = default;
    // Registers the browser callbacks (or, off, removes them).
    void listen(bool on);
    void push(const WindowEvent& e) { events_.push_back(e); }

    std::string selector_;
    std::intptr_t context_ = 0;
    std::deque<WindowEvent> events_;
    unsigned pause_reasons_ = 0;
    bool mouse_down_ = false;
};

}  // namespace platform
