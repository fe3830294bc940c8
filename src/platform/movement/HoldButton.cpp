#include "platform/movement/HoldButton.h"

#include "platform/core/GameObject.h"

namespace platform {

void HoldButton::press() {
    // A finger on a hidden button holds nothing.
    if (game_object().active_in_hierarchy()) held_ = true;
}

bool HoldButton::held() const { return held_ && game_object().active_in_hierarchy(); }

}  // namespace platform
