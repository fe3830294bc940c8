#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// A backing plate for a group of widgets; its opacity fades it and its children.
class Panel : public Widget {
public:
    using Widget::Widget;
    float opacity() const { return opacity_; }
    void set_opacity(float v) { opacity_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

private:
    float opacity_ = 1.0f;
};

}  // namespace platform
