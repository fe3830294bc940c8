#include "platform/ui/DragArea.h"

#include "platform/core/Engine.h"

namespace platform {

void DragArea::drag_by(float dx, float dy) { engine().input().queue_look(dx, dy); }

}  // namespace platform
