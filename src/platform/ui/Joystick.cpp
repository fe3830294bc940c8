/*
 * Converts a finger's place into two axes between -1 and 1, kept in the fields and passed to the
 * input.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"

namespace platform {

void Joystick::drag_to(float px, float py) {
    const Rect r = canvas_rect();
    const float cx = r.x + r.w * 0.5f;
    const float cy = r.y + r.h * 0.5f;
    // The floor of 1 avoids dividing by zero when the stick has no width.
    const float radius = std::max(1.0f, r.w * 0.5f);
    float h = (px - cx) / radius;
    float v = (cy - py) / radius;  // screen y grows downwards
    const float len = std::sqrt(h * h + v * v);
    // Pulls the point back to the unit circle, keeping its direction: (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    if (len > 1.0f) {
        h /= len;
        v /= len;
    }
    horizontal = h;
    vertical = v;
    input().set_joystick(h, v);
}

void Joystick::release() {
    horizontal = vertical = 0.0f;
    // on_disable also comes here, and before the scene has started the input is left alone.
    if (game_object().scene().started()) input().set_joystick(0.0f, 0.0f);
}

}  // namespace platform
