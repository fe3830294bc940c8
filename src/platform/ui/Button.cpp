#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace platform {

bool Button::click() {
    if (!game_object().active_in_hierarchy() || !interactable) return false;
    // Copy: a listener may add listeners or end the scene's objects.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l();
    return true;
}

}  // namespace platform
