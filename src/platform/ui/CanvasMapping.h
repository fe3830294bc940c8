#pragma once

#include "platform/ui/Rect.h"

namespace platform {

// The 1920×1080 reference canvas fitted into a window: one uniform scale so
// that round buttons stay round, centred, with the spare room at the sides
// (or top and bottom). Rectangles that cover the whole canvas, such as
// backgrounds, stretch to the whole window so no bars show.
class CanvasMapping {
public:
    CanvasMapping(int window_w, int window_h);

    float scale() const { return scale_; }
    Rect to_window(const Rect& canvas_rect) const;
    float to_canvas_x(float window_x) const { return (window_x - offset_x_) / scale_; }
    float to_canvas_y(float window_y) const { return (window_y - offset_y_) / scale_; }
    float to_window_x(float canvas_x) const { return canvas_x * scale_ + offset_x_; }
    float to_window_y(float canvas_y) const { return canvas_y * scale_ + offset_y_; }

private:
    float window_w_;
    float window_h_;
    float scale_;
    float offset_x_;
    float offset_y_;
};

}  // namespace platform
