/*
 * Lays pending writes over another store: reads try the pending map first and then the store, and
 * commit() passes the map down as one batch.
 */
#include "platform/store/StoreChange.h"

#include <string>

namespace platform {

std::int32_t StoreChange::get_int(std::string_view key) const {
    // A pending erase is an empty optional, so it reads 0 here instead of falling through to the
    // store's old value.
    if (const auto found = writes_.find(key); found != writes_.end()) return found->second.value_or(0);
    return store_.get_int(key);
}

void StoreChange::set_int(std::string_view key, std::int32_t value) {
    writes_.insert_or_assign(std::string(key), value);
}

void StoreChange::erase(std::string_view key) { writes_.insert_or_assign(std::string(key), std::nullopt); }

void StoreChange::write_all(const Writes& writes) {
    for (const auto& [key, value] : writes) writes_.insert_or_assign(key, value);
}

KeyValueStore::Entries StoreChange::entries() const {
    std::map<std::string, std::int32_t, std::less<>> all;
    for (auto& [key, value] : store_.entries()) all.emplace(std::move(key), value);
    // Pending writes go in second so that they win: 1 stored and 5 pending lists 5.
    for (const auto& [key, value] : writes_) {
        if (value) {
            all.insert_or_assign(key, *value);
        } else {
            all.erase(key);
        }
    }
    return {all.begin(), all.end()};
}

void StoreChange::commit() {
    if (writes_.empty()) return;
    store_.write_all(writes_);
    writes_.clear();
}

}  // namespace platform
