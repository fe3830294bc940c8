/*
 * Picks the hint's text by input device, at start and each frame, writing it only when changed.
 */
#include "frontend/Controls_Hint.h"

#include "platform/core/Input.h"
#include "platform/ui/Text.h"

void Controls_Hint::start() { update(); }

void Controls_Hint::update() {
    const std::string& wanted = input().device() == platform::InputDevice::Touch ? touch_text : keys_text;
    if (Hint->text != wanted) Hint->text = wanted;
}
