#pragma once

#include <cstdint>
#include <string>

namespace platform {
class KeyValueStore;
}

// The best stars won on each of the ten levels, kept under "Level_Stars_N".
namespace LevelStars {

inline constexpr std::int32_t kLevels = 10;
inline constexpr std::int32_t kMostStars = 3;

std::string key(std::int32_t level);
// 0 (not won yet) to 3; a stored value outside that (written by hand) reads
// as the nearest of them, so a level edited to 7 stars counts as won with 3
// and pays no star again. A level outside 1..10 reads as 0.
std::int32_t best(const platform::KeyValueStore& store, std::int32_t level);
// Stores `stars` (clamped to 1..3) when they beat the level's best so far.
// Returns how many stars that adds to the best: 0 when it beats nothing.
std::int32_t record(platform::KeyValueStore& store, std::int32_t level, std::int32_t stars);
// The lowest level not won yet, 1..10; 0 once every level is won.
std::int32_t first_not_won(const platform::KeyValueStore& store);

}  // namespace LevelStars
