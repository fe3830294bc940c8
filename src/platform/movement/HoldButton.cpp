#include "platform/movement/HoldButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

void HoldButton::press() {
    // A finger on a hidden button holds nothing.
    if (!game_object().active_in_hierarchy()) return;
    held_ = true;
    pressed_at_ = time().unscaled_time();
}

void HoldButton::lift() {
    if (held() && time().unscaled_time() - pressed_at_ <= tap_seconds) ++taps_;
    release();
}

bool HoldButton::held() const { return held_ && game_object().active_in_hierarchy(); }

}  // namespace platform
