/*
 * Derives one scale and two centring offsets from the window size, then maps canvas rectangles
 * with them. A 2400×1080 window gives scale 1 and a horizontal offset of 240.
 */
#include "platform/ui/CanvasMapping.h"

#include <algorithm>

namespace platform {

// Sizes below 1 count as 1, which keeps scale_ above zero for the divisions in to_canvas_x and
// to_canvas_y.
CanvasMapping::CanvasMapping(int w, int h)
    : window_w_(static_cast<float>(std::max(1, w))), window_h_(static_cast<float>(std::max(1, h))),
      scale_(std::min(window_w_ / kCanvasWidth, window_h_ / kCanvasHeight)),
      offset_x_((window_w_ - kCanvasWidth * scale_) * 0.5f), offset_y_((window_h_ - kCanvasHeight * scale_) * 0.5f) {}

Rect CanvasMapping::to_window(const Rect& r) const {
    Rect out{to_window_x(r.x), to_window_y(r.y), r.w * scale_, r.h * scale_};
    const bool covers_width = r.x <= 0.5f && r.x + r.w >= kCanvasWidth - 0.5f;
    const bool covers_height = r.y <= 0.5f && r.y + r.h >= kCanvasHeight - 0.5f;
    if (covers_width && covers_height) {
        // The corner moves first because the size is measured from it: at 2400×1080, x goes from
        // 240 to 0 and the width from 1920 to 2400.
        out.x = std::min(out.x, 0.0f);
        out.y = std::min(out.y, 0.0f);
        out.w = std::max(out.w, window_w_ - out.x);
        out.h = std::max(out.h, window_h_ - out.y);
    }
    return out;
}

}  // namespace platform
