#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// The picture kinds from Horse on are small symbols on a round badge of
// the image's colour: what the park's missions and coins look like, and the
// pictures beside the buttons' words, so that a child who cannot read yet
// knows each button. The hands point the way their name says.
enum class ImageKind {
    Plain, Icon, Logo, Lock, Star, Character, Horse, Swing, Car, Slide, Swim, Lift, Flag, Coin, Tick,
    // Beside a button's word.
    Play, Levels, FunCorner, Sound, SoundOff, Quality, Back, Next, Up, Down, Home, Restart, GetOff, Sun, Snow, Moon,
    Gift, Wheel, Map, Cross, Steering, Apps,
    // The first run's helping hand, its finger pointing that way.
    HandUp, HandDown, HandLeft, HandRight,
};

// A filled image; loading bars grow their fill amount from 0 to 1.
class Image : public Widget {
public:
    using Widget::Widget;
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float v) { fill_amount_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    bool filled = false;  // drawn as a bar cut at its fill amount
    ImageKind kind = ImageKind::Plain;

private:
    float fill_amount_ = 1.0f;
};

}  // namespace platform
