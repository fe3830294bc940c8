#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class KeyValueStore;
}

// Which missions have paid their coins: a mission pays the first time it is
// done on its level, so trying a level again earns only what is new there.
// Kept under "Mission_Paid_<level>_<code>", 1 once paid.
namespace MissionsPaid {

std::string key(std::int32_t level, std::string_view code);
bool paid(const platform::KeyValueStore& store, std::int32_t level, std::string_view code);
void mark(platform::KeyValueStore& store, std::int32_t level, std::string_view code);

}  // namespace MissionsPaid
