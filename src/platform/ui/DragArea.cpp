/*
 * Turns finger movement into look deltas, each measured from the last stored point.
 */
#include "platform/ui/DragArea.h"

#include <cmath>

#include "platform/core/Input.h"

namespace platform {

void DragArea::pointer_down(float x, float y) {
    ++fingers_;
    last_x_ = x;
    last_y_ = y;
}

void DragArea::pointer_moved(float x, float y) {
    if (fingers_ == 0) return;
    const float dx = x - last_x_;
    const float dy = y - last_y_;
    last_x_ = x;
    last_y_ = y;
    // The stored point has already moved, so after a dropped 500-unit jump the next step is
    // measured from the new place.
    if (std::fabs(dx) > kLongestStep || std::fabs(dy) > kLongestStep) return;
    input().queue_look(dx, dy);
}

void DragArea::pointer_up() {
    if (fingers_ > 0) --fingers_;
}

}  // namespace platform
