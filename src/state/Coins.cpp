/*
 * Reads and raises the stored coin balance; add starts from what balance returns, so a negative
 * stored number counts as 0 there too.
 */
#include "state/Coins.h"

#include <limits>

#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace Coins {

std::int32_t balance(const platform::KeyValueStore& store) {
    const std::int32_t stored = store.get_int(StoredKeys::TotalEarning);
    return stored < 0 ? 0 : stored;
}

std::int32_t add(platform::KeyValueStore& store, std::int32_t amount) {
    const std::int32_t before = balance(store);
    if (amount <= 0) return before;
    constexpr std::int32_t kLimit = std::numeric_limits<std::int32_t>::max();
    // Compares with the room left because before + amount could overflow: at 2147483640 the room
    // is 7, so adding 10 stores 2147483647.
    const std::int32_t after = amount > kLimit - before ? kLimit : before + amount;
    store.set_int(StoredKeys::TotalEarning, after);
    return after;
}

}  // namespace Coins
