#pragma once

#include <cstdint>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace platform {

// One change of several keys that must not be half made (a prize and its
// wait, a price paid and the item bought). It reads and writes like the
// store, its own writes over the store's values, so the helpers that take
// a store take it too; commit() then hands all its writes to the store in
// one write_all. Dropped without a commit, it writes nothing.
//
//     StoreChange change(store);
//     Coins::add(change, prize);
//     change.set_int("Spin_Wheel_Count", spins + 1);
//     change.commit();
class StoreChange : public KeyValueStore {
public:
    explicit StoreChange(KeyValueStore& store) : store_(store) {}

    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    // The key reads 0 again and leaves entries() (a fresh start).
    void erase(std::string_view key);
    // Gathered into this change, like every other write.
    void write_all(const Writes& writes) override;
    Entries entries() const override;

    // Every write so far, to the store at once; the change is empty after.
    // Throws what the store's write_all throws, and then keeps its writes.
    void commit();
    bool empty() const { return writes_.empty(); }
    const Writes& writes() const { return writes_; }

private:
    KeyValueStore& store_;
    Writes writes_;
};

}  // namespace platform
