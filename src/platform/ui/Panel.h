#pragma once

#include <string_view>

#include "platform/core/TweenSystem.h"
#include "platform/ui/Widget.h"

namespace platform {

// A backing plate for a group of widgets; its opacity fades it and its
// children, and a tween's fade moves it (the float property "opacity").
//
// A modal panel is a dialogue in front of the screen: while it is shown it
// and everything in it take every tap that lands on them, however faint it
// still is as it fades in, and from the frame a fade out of it starts they
// take none, so that the screen behind answers at once. Showing it again
// (or fading it back in) makes it take taps again.
class Panel : public Widget {
public:
    using Widget::Widget;
    bool modal = false;

    float opacity() const { return opacity_; }
    void set_opacity(float v) { opacity_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    // Fading out, for a modal panel: on its way off the screen.
    bool closing() const { return closing_; }

    void on_enable() override { closing_ = false; }
    bool float_property(std::string_view name, float& value) const override {
        if (name != TweenSystem::kOpacity) return false;
        value = opacity_;
        return true;
    }
    bool set_float_property(std::string_view name, float value) override {
        if (name != TweenSystem::kOpacity) return false;
        set_opacity(value);
        return true;
    }
    void float_property_heading(std::string_view name, float from, float to) override {
        if (name == TweenSystem::kOpacity) closing_ = to < from || to <= 0.0f;
    }

private:
    float opacity_ = 1.0f;
    bool closing_ = false;
};

}  // namespace platform
