/*
 * Shows the stored coin balance and plays a short timed pop for coins just earned. The pop is
 * started by show(), moved and faded by update(), and ends by switching its own object off.
 */
#include "gameplay/Coin_Counter.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "state/Coins.h"

void Coin_Counter::start() { update(); }

void Coin_Counter::update() {
    const std::int32_t balance = Coins::balance(engine().store());
    // shown_ starts at -1, so a balance of 0 is still written the first time.
    if (balance == shown_) return;
    shown_ = balance;
    Amount->text = std::to_string(balance);
}

void Coin_Pop::show(std::int32_t coins) {
    // The resting height is read once, since a finished run leaves the object displaced.
    if (!placed_) {
        start_y_ = transform().local_position().y;
        placed_ = true;
    }
    Label->text = "+" + std::to_string(coins);
    Label->color.a = 1.0f;
    platform::Vec3 at = transform().local_position();
    at.y = start_y_;
    transform().set_local_position(at);
    elapsed_ = 0.0f;
    game_object().set_active(true);
}

void Coin_Pop::update() {
    if (!placed_) return;
    elapsed_ += engine().time().unscaled_delta_time();
    // Capped at 1 so a long frame cannot overshoot; 0.7 s gives 0.5, where the fade begins.
    const float t = std::min(elapsed_ / kSeconds, 1.0f);
    platform::Vec3 at = transform().local_position();
    at.y = start_y_ - kRise * t;
    transform().set_local_position(at);
    // Full for the first half, then fading out.
    Label->color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    if (t >= 1.0f) game_object().set_active(false);
}
