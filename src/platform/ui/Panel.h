#pragma once

#include <string_view>

#include "platform/core/TweenSystem.h"
#include "platform/ui/Widget.h"

namespace platform {

// A backing plate for a group of widgets; its opacity fades it and its
// children, and a tween's fade moves it (the float property "opacity").
class Panel : public Widget {
public:
    using Widget::Widget;
    float opacity() const { return opacity_; }
    void set_opacity(float v) { opacity_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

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

private:
    float opacity_ = 1.0f;
};

}  // namespace platform
