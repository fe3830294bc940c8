#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Persistent int32 values by case-sensitive key. A key that was never
// written reads as 0, so game code needs no "has key" check.
class KeyValueStore {
public:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    virtual ~KeyValueStore();

    virtual std::int32_t get_int(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, std::int32_t value) = 0;
};

}  // namespace platform
