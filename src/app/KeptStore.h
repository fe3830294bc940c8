#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

// The store the game plays on. A write the disk refuses (disk full, data
// dir removed while playing) must not end the game in the middle of a ride:
// the value is kept for the rest of the session, the failure is logged with
// the key and the reason, and the next write of that key tries the disk again.
class KeptStore : public platform::KeyValueStore {
public:
    explicit KeptStore(std::unique_ptr<platform::KeyValueStore> durable);
    ~KeptStore() override;

    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    // The stored values, with those kept for this session over them.
    Entries entries() const override;

    // Values that live only in this session because their write failed.
    std::size_t unsaved_count() const { return unsaved_.size(); }

private:
    std::unique_ptr<platform::KeyValueStore> durable_;
    std::map<std::string, std::int32_t, std::less<>> unsaved_;
};
