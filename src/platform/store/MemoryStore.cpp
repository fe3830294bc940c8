/*
 * Backs the key/value interface with a sorted map in memory, where a missing key reads as 0.
 */
#include "platform/store/MemoryStore.h"

namespace platform {

std::int32_t MemoryStore::get_int(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void MemoryStore::set_int(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::write_all(const Writes& writes) {
    for (const auto& [key, value] : writes) {
        // An empty optional erases its key, while a written 0 stays listed in entries().
        if (value) {
            values_.insert_or_assign(key, *value);
        } else {
            values_.erase(key);
        }
    }
}

}  // namespace platform
