/*
 * Turns key and drag events queued between frames into the state that game code reads during a
 * frame, and maps keys to and from their text names. sample() must run once per frame before the
 * key queries, since pressed and released edges come from comparing its last two results. Scripted
 * axis and joystick values skip the queue and count from the next get_axis() call.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr std::pair<std::string_view, Key> kNamed[] = {
    {"SPACE", Key::Space}, {"ESCAPE", Key::Escape}, {"UP", Key::Up},
    {"DOWN", Key::Down},   {"LEFT", Key::Left},     {"RIGHT", Key::Right},
};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    // Relies on the letters coming first in Key, in alphabetical order: "C" gives 2, which is
    // Key::C. Lower case matches nothing.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<Key>(name[0] - 'A');
    for (const auto& [n, k] : kNamed) {
        if (n == name) return k;
    }
    return std::nullopt;
}

std::string_view key_name(Key key) {
    const auto i = static_cast<std::size_t>(key);
    if (i < kLetters.size()) return kLetters.substr(i, 1);
    for (const auto& [n, k] : kNamed) {
        if (k == key) return n;
    }
    return "?";
}

void Input::set_axis(std::string_view name, float value) {
    const auto it = scripted_axes_.find(name);
    if (it != scripted_axes_.end()) {
        it->second = value;
    } else {
        scripted_axes_.emplace(std::string(name), value);
    }
}

void Input::sample() {
    // Copied before any event is applied, or get_key_down() and get_key_up() would see no change.
    was_held_ = held_;
    // Several events for one key in a frame: a press that also ends counts as
    // down for this frame and up in the next, so a tap is never lost.
    std::vector<Event> later;
    std::array<bool, static_cast<std::size_t>(Key::Count)> went_down{};
    for (const Event& e : queued_) {
        if (e.down) {
            held_[index(e.key)] = true;
            went_down[index(e.key)] = true;
            ++presses_;
        } else if (went_down[index(e.key)]) {
            // Down then up in one batch: held now, with the release left for the next sample().
            later.push_back(e);
        } else {
            held_[index(e.key)] = false;
        }
    }
    queued_ = std::move(later);
    look_x_ = queued_look_x_;
    look_y_ = queued_look_y_;
    queued_look_x_ = queued_look_y_ = 0.0f;
}

float Input::get_axis(std::string_view name) const {
    const auto it = scripted_axes_.find(name);
    // A scripted 0 does not hold the axis at rest; the joystick or keys then decide.
    if (it != scripted_axes_.end() && it->second != 0.0f) return std::clamp(it->second, -1.0f, 1.0f);
    float keys = 0.0f;
    if (name == "Horizontal") {
        if (joystick_h_ != 0.0f) return std::clamp(joystick_h_, -1.0f, 1.0f);
        // Opposite keys cancel: D with Left gives 1 - 1 = 0.
        keys = (get_key(Key::D) || get_key(Key::Right) ? 1.0f : 0.0f) -
               (get_key(Key::A) || get_key(Key::Left) ? 1.0f : 0.0f);
    } else if (name == "Vertical") {
        if (joystick_v_ != 0.0f) return std::clamp(joystick_v_, -1.0f, 1.0f);
        keys = (get_key(Key::W) || get_key(Key::Up) ? 1.0f : 0.0f) -
               (get_key(Key::S) || get_key(Key::Down) ? 1.0f : 0.0f);
    }
    return keys;
}

void Input::clear() {
    queued_.clear();
    held_.fill(false);
    // Cleared along with held_, so no key reports a release afterwards. Tilt, device and the press
    // count are kept.
    was_held_.fill(false);
    scripted_axes_.clear();
    joystick_h_ = joystick_v_ = 0.0f;
    queued_look_x_ = queued_look_y_ = look_x_ = look_y_ = 0.0f;
}

}  // namespace platform
