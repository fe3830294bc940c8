/*
 * Takes the missions under the controller's holder once at start, then polls each of them every
 * frame with the frame's delta. A check that returns true leads to the payout, where the ride's
 * code is looked up in the shared table of last payouts. Either the remaining wait is logged, or
 * the coins are stored, shown and sounded.
 */
#include "gameplay/Ride_Rewards.h"

#include <cmath>

#include "audio/AudioIM.h"
#include "gameplay/Coin_Counter.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Mission.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "state/Coins.h"

void Ride_Rewards::start() {
    platform::GameObject* holder = scene().find("Script_Holder");
    audio_ = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    rides_.clear();
    const Game_Play_IM* gm = holder != nullptr ? holder->get_component<Game_Play_IM>() : nullptr;
    // Without a controller the list stays empty, so update has nothing to poll.
    if (gm == nullptr) return;
    for (platform::GameObject* child : gm->Missions_Holder) {
        if (auto* ride = child->get_component<Mission>()) rides_.push_back(ride);
    }
}

void Ride_Rewards::update() {
    const float dt = engine().time().delta_time();
    for (Mission* ride : rides_) {
        if (ride->check(dt)) reached(*ride);
    }
}

void Ride_Rewards::reached(const Mission& ride) {
    const double now = engine().time().time();
    const auto last = last_paid.find(ride.Code);
    // A ride paid at 100 s and reached again at 130.5 s has 29.5 s left, logged as 30; at exactly
    // 160 s it pays. A refusal leaves the stored time alone, so trying early does not lengthen the
    // wait.
    if (last != last_paid.end() && now - last->second < kOncePerSeconds) {
        const auto wait = static_cast<int>(std::ceil(kOncePerSeconds - (now - last->second)));
        platform::log_plain("No coins for " + ride.Label + " for " + std::to_string(wait) + " s more");
        return;
    }
    last_paid[ride.Code] = now;
    Coins::add(engine().store(), ride.Reward);
    Pop->show(ride.Reward);
    if (audio_ != nullptr) audio_->playStreetLightsSound();
    platform::log_plain("Coins for " + ride.Label + ": +" + std::to_string(ride.Reward));
}
