/*
 * Turns on-screen widgets and input axes into steering and throttle values, and keeps a cruise
 * flag. Enabling fixes the scheme, takes the current tap count as a baseline and clears the
 * cruise; update() then compares later tap counts with that baseline. Steering and throttle are
 * not stored: each call works them out from the widgets and axes as they are then.
 */
#include "platform/movement/CarControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/movement/HoldButton.h"
#include "platform/movement/SteeringWheel.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

namespace {

bool held(const HoldButton* button) { return button != nullptr && button->held(); }

// Switching on the number instead of casting it keeps an out-of-range value out of the enum: a
// stored 7 gives the fallback.
CarControlScheme scheme_from(int stored, CarControlScheme fallback) {
    switch (stored) {
        case 1: return CarControlScheme::Tilt;
        case 2: return CarControlScheme::SteeringWheel;
        case 3: return CarControlScheme::Buttons;
        default: return fallback;
    }
}

void show(GameObject* group, bool visible) {
    if (group != nullptr) group->set_active(visible);
}

}  // namespace

CarControlScheme CarControls::chosen_scheme() const {
    return scheme_key.empty() ? default_scheme : scheme_from(engine().store().get_int(scheme_key), default_scheme);
}

void CarControls::apply_scheme() {
    // Kept in scheme_ so that steering() goes on reading the group on show even if the stored
    // value changes meanwhile.
    scheme_ = chosen_scheme();
    show(tilt_group, scheme_ == CarControlScheme::Tilt);
    show(wheel_group, scheme_ == CarControlScheme::SteeringWheel);
    show(buttons_group, scheme_ == CarControlScheme::Buttons);
}

bool CarControls::shown() const { return game_object().active_in_hierarchy(); }

void CarControls::on_enable() {
    apply_scheme();
    // Taps from an earlier drive are not this drive's.
    if (accelerate_button != nullptr) accelerate_taps_ = accelerate_button->taps();
    set_cruise(false);
}

void CarControls::on_disable() { set_cruise(false); }

void CarControls::update() {
    if (accelerate_button != nullptr && accelerate_button->taps() != accelerate_taps_) {
        // Several taps may arrive between two updates, and each pair cancels out: going from 3 to
        // 5 leaves the cruise as it was, 3 to 6 flips it.
        const bool odd = (accelerate_button->taps() - accelerate_taps_) % 2 != 0;
        accelerate_taps_ = accelerate_button->taps();
        if (odd) set_cruise(!cruising_);
    }
    // Comes after the tap check, so a held brake also ends a cruise switched on in this same
    // update.
    if (held(brake_button)) set_cruise(false);
}

// Sets the flag and the button's lock together, so the pedal's look can't disagree with the
// cruise.
void CarControls::set_cruise(bool on) {
    cruising_ = on;
    if (accelerate_button != nullptr) accelerate_button->locked = on;
}

float CarControls::steering() const {
    const Input& axes = input();
    float on_screen = 0.0f;
    switch (scheme_) {
        case CarControlScheme::Tilt:
            on_screen = axes.tilt_horizontal();
            if (on_screen == 0.0f && tilt_pad != nullptr) on_screen = tilt_pad->value();
            break;
        case CarControlScheme::SteeringWheel: on_screen = wheel != nullptr ? wheel->value() : 0.0f; break;
        case CarControlScheme::Buttons:
            // Both buttons held give 1 - 1 = 0, which counts as no on-screen steering and lets the
            // axis decide below.
            on_screen = (held(right_button) ? 1.0f : 0.0f) - (held(left_button) ? 1.0f : 0.0f);
            break;
    }
    if (on_screen != 0.0f) return std::clamp(on_screen, -1.0f, 1.0f);
    return std::clamp(axes.get_axis("Horizontal"), -1.0f, 1.0f);
}

float CarControls::throttle() const {
    const bool accelerate = held(accelerate_button);
    const bool brake = held(brake_button);
    // Both pedals at once: the brake wins.
    if (brake) return -1.0f;
    if (accelerate) return 1.0f;
    return std::clamp(input().get_axis("Vertical"), -1.0f, 1.0f);
}

}  // namespace platform
