/*
 * Loads the stored wait once, counts it down in memory and writes it back as whole seconds. The
 * last stored value is kept beside the live count, and the gap between them decides when update
 * writes.
 */
#include "gameplay/Spin_Wheel_Clock.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "state/SpinWheelWait.h"

void Spin_Wheel_Clock::start() {
    stored_ = SpinWheelWait::read(engine().store());
    remaining_ = stored_;
    started_ = true;
}

void Spin_Wheel_Clock::update() {
    if (remaining_ <= 0.0) return;
    remaining_ -= engine().time().delta_time();
    // From a stored 100, the next write comes once the count reaches 70.
    if (remaining_ <= 0.0 || stored_ - remaining_ >= kStoreEverySeconds) store_if_changed();
}

void Spin_Wheel_Clock::on_destroy() { store_if_changed(); }
void Spin_Wheel_Clock::on_application_pause(bool) { store_if_changed(); }
void Spin_Wheel_Clock::on_application_quit() { store_if_changed(); }

void Spin_Wheel_Clock::store_if_changed() {
    if (!started_) return;
    // Whole seconds, to the nearest.
    const int now = remaining_ <= 0.0 ? 0 : static_cast<int>(std::lround(remaining_));
    // Skips the write when rounding gives the number already stored.
    if (now == stored_) return;
    SpinWheelWait::write(engine().store(), now);
    stored_ = now;
}
