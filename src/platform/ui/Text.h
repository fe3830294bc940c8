#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace platform {

// How the lines of a label sit in its rectangle (always centred vertically).
enum class TextAlign { Left, Center, Right };

class Text : public Widget {
public:
    Text(Rect rect, std::string text, float font_size = 48.0f, Color color = {})
        : Widget(rect, color), text(std::move(text)), font_size(font_size) {}
    std::string text;
    float font_size;
    bool enabled = true;  // a disabled label is not drawn
    TextAlign align = TextAlign::Center;
};

}  // namespace platform
