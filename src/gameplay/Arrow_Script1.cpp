#include "gameplay/Arrow_Script1.h"

#include "platform/core/Scene.h"

void Arrow_Script1::start() {
    platform::TweenSpec spec;
    spec.target = &game_object();
    spec.property = platform::TweenProperty::LocalY;
    spec.to = {kLowY, 0, 0};
    spec.duration = kSeconds;
    spec.ping_pong = true;
    spec.loops = -1;
    scene().tweens().start(std::move(spec));
}
