#pragma once

#include <cstdint>

namespace platform {
class KeyValueStore;
}

// How long the prize wheel still waits before it pays again: seconds of play
// in the park, kept under "Spin_Wheel_Wait" so that a restart of the game
// gives no extra spin.
namespace SpinWheelWait {

inline constexpr std::int32_t kSeconds = 600;  // ten minutes of play between paid spins

// 0 (it pays now) to 600; a stored value outside that (written by hand)
// reads as the nearest end.
std::int32_t read(const platform::KeyValueStore& store);
void write(platform::KeyValueStore& store, std::int32_t seconds);

}  // namespace SpinWheelWait
