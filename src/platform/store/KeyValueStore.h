#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // Several keys changed together: each to its value, or erased (no
    // value), so that it reads 0 again and leaves entries().
    using Writes = std::map<std::string, std::optional<std::int32_t>, std::less<>>;
    // Makes every write at once: when it returns they all hold, and a kill
    // or a refusal (StoreError) leaves none of them. StoreChange is the easy
    // way to gather them.
    virtual void write_all(const Writes& writes) = 0;

    // Every key written, in key order, with its value: what a recording
    // starts from and what a state hash covers.
    using Entries = std::vector<std::pair<std::string, std::int32_t>>;
    virtual Entries entries() const = 0;
};

}  // namespace platform
