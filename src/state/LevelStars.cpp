/*
 * Keeps a best star count per level, which record only ever raises. record and first_not_won read
 * through best, so they see the same clamped values.
 */
#include "state/LevelStars.h"

#include <algorithm>

#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace LevelStars {

std::string key(std::int32_t level) { return StoredKeys::Level_Stars_ + std::to_string(level); }

std::int32_t best(const platform::KeyValueStore& store, std::int32_t level) {
    if (level < 1 || level > kLevels) return 0;
    return std::clamp(store.get_int(key(level)), 0, kMostStars);
}

std::int32_t record(platform::KeyValueStore& store, std::int32_t level, std::int32_t stars) {
    if (level < 1 || level > kLevels) return 0;
    // At least 1: finishing with 0 stars still makes the level count as won.
    const std::int32_t won = std::clamp(stars, 1, kMostStars);
    const std::int32_t before = best(store, level);
    if (won <= before) return 0;
    store.set_int(key(level), won);
    // A best of 1 beaten by 3 returns 2.
    return won - before;
}

std::int32_t first_not_won(const platform::KeyValueStore& store) {
    for (std::int32_t level = 1; level <= kLevels; ++level) {
        if (best(store, level) == 0) return level;
    }
    return 0;
}

}  // namespace LevelStars
