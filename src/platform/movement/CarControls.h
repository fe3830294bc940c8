#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class GameObject;
class HoldButton;
class SteeringWheel;

// How the player steers the car on screen. The numbers are the stored values.
enum class CarControlScheme { Tilt = 1, SteeringWheel = 2, Buttons = 3 };

// The car-driving controls: a component on the root of the car's canvas. It
// shows the widget group of the chosen scheme and hides the other two, each
// time the canvas is shown, and turns what the player does into the three
// driving inputs that a CarController reads:
//   - Tilt: steering from the device's tilt (Input::tilt_horizontal) where it
//     reports one, else from `tilt_pad`, a strip dragged left and right (a
//     desktop has no tilt sensor), else the "Horizontal" axis;
//   - SteeringWheel: steering from `wheel`, else the "Horizontal" axis;
//   - Buttons: steering from `left_button` / `right_button`, else the axis.
// In every scheme the pedals (`accelerate_button`, `brake_button`) drive, and
// when neither is held the "Vertical" axis does (up = throttle, down = brake,
// then reverse once stopped); with both held the brake wins.
// Every widget field may be left null.
//
// Cruise, for one finger or one mouse: a tap on the accelerator (pressed and
// lifted at once) sets the car rolling at a gentle pace it keeps by itself,
// so the same finger is free to steer; another tap on the accelerator, or
// the brake, ends it. Holding a pedal drives as it always does. While the
// cruise is on, the accelerator is drawn locked down.
//
// The scheme is read from the store under `scheme_key` when the canvas is
// shown (values 1..3 as CarControlScheme); with an empty key, or any other
// stored value, `default_scheme` holds.
class CarControls : public Component {
public:
    std::string scheme_key;
    CarControlScheme default_scheme = CarControlScheme::Buttons;

    GameObject* tilt_group = nullptr;
    GameObject* wheel_group = nullptr;
    GameObject* buttons_group = nullptr;

    SteeringWheel* wheel = nullptr;
    SteeringWheel* tilt_pad = nullptr;
    HoldButton* left_button = nullptr;
    HoldButton* right_button = nullptr;
    HoldButton* accelerate_button = nullptr;
    HoldButton* brake_button = nullptr;

    // The scheme in force since the canvas was last shown.
    CarControlScheme scheme() const { return scheme_; }
    // The scheme the store holds now: the one the canvas shows when it is
    // next shown (the default when none, or no valid one, is stored).
    CarControlScheme chosen_scheme() const;
    // Reads the stored scheme and shows its widget group (on_enable does this).
    void apply_scheme();

    // -1 (left) .. 1 (right).
    float steering() const;
    // -1 (brake / reverse) .. 1 (full throttle).
    float throttle() const;
    // True while the controls are on screen (the car is being driven).
    bool shown() const;
    // The cruise is on: the car keeps its gentle pace with no pedal held.
    bool cruising() const { return cruising_ && shown(); }

    static constexpr Phases kPhases = Phases::Update;
    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    void set_cruise(bool on);

    CarControlScheme scheme_ = CarControlScheme::Buttons;
    bool cruising_ = false;
    int accelerate_taps_ = 0;  // taps already counted
};

}  // namespace platform
