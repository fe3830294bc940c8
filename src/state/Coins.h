#pragma once

#include <cstdint>

namespace platform {
class KeyValueStore;
}

// The coin balance, "TotalEarning": earned in the park, spent in the shop.
namespace Coins {

// The stored balance; a negative value (written by hand) reads as none.
std::int32_t balance(const platform::KeyValueStore& store);
// Adds `amount` coins and stores the balance at once. The balance stops at
// the 32-bit limit; a negative amount adds nothing. Returns the new balance.
std::int32_t add(platform::KeyValueStore& store, std::int32_t amount);

}  // namespace Coins
