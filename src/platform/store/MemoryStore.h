#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace platform {

// Keeps values for the life of the object only; for unit tests.
class MemoryStore : public KeyValueStore {
public:
    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    void write_all(const Writes& writes) override;
    Entries entries() const override { return {values_.begin(), values_.end()}; }

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace platform
