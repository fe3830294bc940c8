#include "app/KeptStore.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

KeptStore::KeptStore(std::unique_ptr<platform::KeyValueStore> durable) : durable_(std::move(durable)) {}

KeptStore::~KeptStore() = default;

std::int32_t KeptStore::get_int(std::string_view key) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    return durable_->get_int(key);
}

void KeptStore::set_int(std::string_view key, std::int32_t value) {
    try {
        durable_->set_int(key, value);
        if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    } catch (const platform::StoreError& e) {
        unsaved_.insert_or_assign(std::string(key), value);
        platform::log_error("Store: could not save \"" + std::string(key) + "\" = " + std::to_string(value) +
                            " (" + e.what() + "); kept for this session only");
    }
}

platform::KeyValueStore::Entries KeptStore::entries() const {
    std::map<std::string, std::int32_t, std::less<>> all;
    for (auto& [key, value] : durable_->entries()) all.emplace(std::move(key), value);
    for (const auto& [key, value] : unsaved_) all.insert_or_assign(key, value);
    return {all.begin(), all.end()};
}
