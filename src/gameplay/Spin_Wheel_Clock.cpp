/*
 * Feeds each frame's game time to one countdown, loaded in start() and written back through
 * keep().
 */
#include "gameplay/Spin_Wheel_Clock.h"

#include "platform/core/Engine.h"
#include "state/SpinWheelWait.h"
#include "state/StoredKeys.h"

Spin_Wheel_Clock::Spin_Wheel_Clock() : wait_(StoredKeys::Spin_Wheel_Wait, SpinWheelWait::kSeconds) {}

void Spin_Wheel_Clock::start() {
    wait_.load(engine().store());
    started_ = true;
}

void Spin_Wheel_Clock::update() { wait_.pass(engine().store(), engine().time().delta_time()); }

void Spin_Wheel_Clock::on_destroy() { keep(); }
void Spin_Wheel_Clock::on_application_pause(bool) { keep(); }
void Spin_Wheel_Clock::on_application_quit() { keep(); }

void Spin_Wheel_Clock::keep() {
    // Until start() has run, wait_ does not hold the stored wait, so there is nothing to write
    // back.
    if (started_) wait_.keep(engine().store());
}
