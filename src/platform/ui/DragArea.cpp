#include "platform/ui/DragArea.h"

#include "platform/core/Engine.h"

namespace platform {

void DragArea::press(float px, float py) {
    held_ = true;
    last_x_ = px;
    last_y_ = py;
}

void DragArea::drag_to(float px, float py) {
    if (!held_) return;
    engine().input().queue_look(px - last_x_, py - last_y_);
    last_x_ = px;
    last_y_ = py;
}

}  // namespace platform
