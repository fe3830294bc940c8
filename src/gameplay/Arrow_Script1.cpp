/*
 * Hands the whole motion to one endless tween, so no per-frame code is needed.
 */
#include "gameplay/Arrow_Script1.h"

#include "platform/core/Scene.h"

void Arrow_Script1::start() {
    platform::TweenRequest request;
    request.target = &game_object();
    request.property = platform::TweenProperty::LocalY;
    // The height goes in the first component, not in y.
    request.to = {kLowY, 0, 0};
    request.duration = kSeconds;
    request.ping_pong = true;
    request.loops = -1;
    scene().tweens().start(std::move(request));
}
