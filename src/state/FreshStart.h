#pragma once

#include <cstddef>
#include <string_view>

namespace platform {
class KeyValueStore;
}

// A fresh start for another child: every stored value of the play's
// progress goes (the stars, the coins, the shop's toys and which are picked,
// the prize wheel's wait and count, the level map's progress, the missions'
// paid marks), and the settings stay (sound, picture, the controls, the
// grown-ups' choices, the friend and the day last chosen, the first run's
// helping hand, the waits that keep ads and rewards rare).
namespace FreshStart {

bool is_progress(std::string_view key);
// Erases every progress key in one write: all of them go, or (a kill, a
// refused write) none. Returns how many went.
std::size_t clear(platform::KeyValueStore& store);

}  // namespace FreshStart
