/*
 * Counts a wait down in memory as a fraction but stores whole seconds; stored_ holds the last
 * whole value loaded or written, and pass() and keep() measure against it to decide when a write
 * is due.
 */
#include "platform/store/KeptCountdown.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/store/KeyValueStore.h"

namespace platform {

// `most` must not be negative: std::clamp is undefined when its bounds are reversed.
KeptCountdown::KeptCountdown(std::string key, std::int32_t most) : key_(std::move(key)), most_(most) {}

void KeptCountdown::load(const KeyValueStore& store) {
    stored_ = std::clamp(store.get_int(key_), 0, most_);
    remaining_ = stored_;
}

void KeptCountdown::start(KeyValueStore& store, std::int32_t seconds) {
    remaining_ = std::clamp(seconds, 0, most_);
    stored_ = whole_seconds_left();
    store.set_int(key_, stored_);
}

void KeptCountdown::pass(KeyValueStore& store, double seconds) {
    if (remaining_ <= 0.0 || seconds <= 0.0) return;
    remaining_ = std::max(0.0, remaining_ - seconds);
    // From 100, the first write comes once 70 or less is left; reaching zero does not wait for the
    // interval.
    if (remaining_ <= 0.0 || stored_ - remaining_ >= kStoreEverySeconds) keep(store);
}

void KeptCountdown::keep(KeyValueStore& store) {
    const std::int32_t now = whole_seconds_left();
    if (now == stored_) return;
    store.set_int(key_, now);
    // Only after set_int, so if that throws, the next keep() tries again.
    stored_ = now;
}

std::int32_t KeptCountdown::whole_seconds_left() const {
    return remaining_ <= 0.0 ? 0 : static_cast<std::int32_t>(std::lround(remaining_));
}

}  // namespace platform
