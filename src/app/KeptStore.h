#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

// The store the game plays on. A write the disk refuses (disk full, data
// dir removed while playing) must not end the game in the middle of a ride:
// the value is kept for the rest of the session and the failure is logged
// with the key and the reason. The kept values go to the disk together with
// the next write the disk takes, in its transaction, and once more at quit
// (finish()), where what still cannot be saved is logged as lost. A change
// of several keys is kept and tried again whole, never in part.
class KeptStore : public platform::KeyValueStore {
public:
    explicit KeptStore(std::unique_ptr<platform::KeyValueStore> durable);
    // Calls finish() when it has not run.
    ~KeptStore() override;

    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    void write_all(const Writes& writes) override;
    // The stored values, with those kept for this session over them.
    Entries entries() const override;

    // Tries every kept value once more and logs each one still refused as
    // lost (reads go on giving it). For the end of a session.
    void finish();

    // Values that live only in this session because their write failed.
    std::size_t unsaved_count() const { return unsaved_.size(); }

private:
    std::unique_ptr<platform::KeyValueStore> durable_;
    Writes unsaved_;
    std::string last_refusal_;
    bool finished_ = false;
};
