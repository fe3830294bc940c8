#pragma once

#include "platform/ui/Widget.h"

namespace platform {

enum class ImageKind { Plain, Icon, Logo, Lock, Star, Character };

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
