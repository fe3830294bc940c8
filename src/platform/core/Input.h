#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Escape, Up, Down, Left, Right, Count
};

std::optional<Key> key_from_name(std::string_view name);  // "A".."Z", "SPACE", "ESCAPE", "UP", ...
std::string_view key_name(Key key);                        // the name key_from_name reads

// What the player plays with, as their last input showed: the keys of a
// keyboard, or a touch screen. Hints name the controls by it.
enum class InputDevice { Keys, Touch };

// Keys and axes, sampled once at the start of each frame from the events
// queued since the last one.
class Input {
public:
    // Queued; takes effect when the next frame samples input. A key going
    // down tells that the player has a keyboard, except the back key, which
    // phones have too.
    void queue_key(Key key, bool down) {
        if (down && key != Key::Escape) device_ = InputDevice::Keys;
        queued_.push_back({key, down});
    }
    // The same for a key that an on-screen button taps: no keyboard in that.
    void queue_screen_key(Key key, bool down) { queued_.push_back({key, down}); }
    // A finger landed on the screen.
    void note_touch() { device_ = InputDevice::Touch; }
    InputDevice device() const { return device_; }
    void set_axis(std::string_view name, float value);  // "Horizontal", "Vertical"
    // The on-screen joystick writes here; combined with the keys into the axes.
    void set_joystick(float h, float v) { joystick_h_ = h; joystick_v_ = v; }
    void set_tilt(float h, float v) { tilt_h_ = h; tilt_v_ = v; }
    // A drag on a look area (canvas units, x right, y down), summed until
    // the next frame samples it.
    void queue_look(float dx, float dy) {
        queued_look_x_ += dx;
        queued_look_y_ += dy;
    }

    void sample();  // engine: start of a frame

    // A finger or the mouse went down on the screen (the widget layer says so).
    void note_press() { ++presses_; }
    // Fingers, mouse buttons and keys that went down since the game began:
    // what tells a screen that the child is doing something.
    std::uint64_t presses() const { return presses_; }

    bool get_key(Key key) const { return held_[index(key)]; }
    bool get_key_down(Key key) const { return held_[index(key)] && !was_held_[index(key)]; }
    bool get_key_up(Key key) const { return !held_[index(key)] && was_held_[index(key)]; }
    // -1..1: scripted axis, else joystick, else W/S/A/D and arrows.
    float get_axis(std::string_view name) const;
    float tilt_horizontal() const { return tilt_h_; }
    float tilt_vertical() const { return tilt_v_; }
    // How far the look areas were dragged since the previous frame.
    float look_x() const { return look_x_; }
    float look_y() const { return look_y_; }
    void clear();

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    struct Event {
        Key key;
        bool down;
    };
    std::vector<Event> queued_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> was_held_{};
    std::map<std::string, float, std::less<>> scripted_axes_;
    float joystick_h_ = 0.0f;
    float joystick_v_ = 0.0f;
    float tilt_h_ = 0.0f;
    float tilt_v_ = 0.0f;
    float queued_look_x_ = 0.0f;
    float queued_look_y_ = 0.0f;
    float look_x_ = 0.0f;
    float look_y_ = 0.0f;
    InputDevice device_ = InputDevice::Keys;
    std::uint64_t presses_ = 0;
};

}  // namespace platform
