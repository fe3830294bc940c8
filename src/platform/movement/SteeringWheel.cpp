#include "platform/movement/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Angles.h"

namespace platform {

void SteeringWheel::drag_to(float px, float py) {
    if (grip == Grip::Slide) {
        if (!dragging_) {
            dragging_ = true;
            grab_x_ = px;
            return;
        }
        // Shown as the wheel's angle, so that value() serves both grips.
        const float reach = slide_reach > 0.0f ? slide_reach : 1.0f;
        angle_ = std::clamp((px - grab_x_) / reach, -1.0f, 1.0f) * max_angle;
        return;
    }
    const Rect r = canvas_rect();
    const float dx = px - (r.x + r.w * 0.5f);
    const float dy = py - (r.y + r.h * 0.5f);
    // Too near the hub the finger's angle means nothing.
    if (dx * dx + dy * dy < 1.0f) return;
    // Zero at the top of the wheel, growing clockwise (screen y points down).
    const float finger = std::atan2(dx, -dy) * kRadToDeg;
    if (!dragging_) {
        dragging_ = true;
        grab_angle_ = finger;
        return;
    }
    // Step by step, so that a drag of more than half a turn keeps counting;
    // at full lock the wheel stops, and turning back moves it at once.
    angle_ = std::clamp(angle_ + wrap_degrees(finger - grab_angle_), -max_angle, max_angle);
    grab_angle_ = finger;
}

void SteeringWheel::release() {
    dragging_ = false;
    angle_ = 0.0f;
}

float SteeringWheel::value() const {
    if (!(max_angle > 0.0f)) return 0.0f;
    return std::clamp(angle_ / max_angle, -1.0f, 1.0f);
}

}  // namespace platform
