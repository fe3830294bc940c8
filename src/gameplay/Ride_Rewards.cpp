/*
 * Pays a ride's coins when its mission's check comes true, unless that ride's own countdown still
 * runs. start() builds one entry per mission under the controller's holder; update() takes every
 * countdown down, then checks the missions; reached() pays and restarts the countdown. keep()
 * writes the countdowns on pause, quit and destruction.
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
#include "platform/store/StoreChange.h"
#include "state/Coins.h"
#include "state/StoredKeys.h"

void Ride_Rewards::start() {
    platform::GameObject* holder = scene().find("Script_Holder");
    audio_ = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    rides_.clear();
    const Game_Play_IM* gm = holder != nullptr ? holder->get_component<Game_Play_IM>() : nullptr;
    // With no Script_Holder, or no Game_Play_IM on it, the list stays empty and no ride pays.
    if (gm == nullptr) return;
    for (platform::GameObject* child : gm->Missions_Holder) {
        if (auto* mission = child->get_component<Mission>()) {
            rides_.push_back({mission, platform::KeptCountdown(StoredKeys::Ride_Wait_ + mission->Code, kOncePerSeconds)});
            rides_.back().wait.load(engine().store());
        }
    }
}

void Ride_Rewards::update() {
    const float dt = engine().time().delta_time();
    // The waits written in a frame go to the disk together.
    platform::StoreChange waits(engine().store());
    for (Ride& ride : rides_) ride.wait.pass(waits, dt);
    waits.commit();
    // After the countdowns, so a ride whose wait runs out in this frame can already pay in it.
    for (Ride& ride : rides_) {
        if (ride.mission->check(dt)) reached(ride);
    }
}

void Ride_Rewards::on_destroy() { keep(); }
void Ride_Rewards::on_application_pause(bool) { keep(); }
void Ride_Rewards::on_application_quit() { keep(); }

void Ride_Rewards::keep() {
    platform::StoreChange waits(engine().store());
    for (Ride& ride : rides_) ride.wait.keep(waits);
    waits.commit();
}

void Ride_Rewards::reached(Ride& ride) {
    const Mission& mission = *ride.mission;
    if (ride.wait.running()) {
        // Rounded up for the log: 12.2 seconds left reads as 13.
        const auto wait = static_cast<int>(std::ceil(ride.wait.remaining()));
        platform::log_plain("No coins for " + mission.Label + " for " + std::to_string(wait) + " s more");
        return;
    }
    // The coins and the ride's new wait together.
    platform::StoreChange paid(engine().store());
    Coins::add(paid, mission.Reward);
    ride.wait.start(paid, kOncePerSeconds);
    paid.commit();
    // Shown only after the commit; the sound is left out when start() found no AudioIM.
    Pop->show(mission.Reward);
    if (audio_ != nullptr) audio_->playStreetLightsSound();
    platform::log_plain("Coins for " + mission.Label + ": +" + std::to_string(mission.Reward));
}
