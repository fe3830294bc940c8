/*
 * Lays a map of refused writes over a durable store. Writes try the store first and land in the
 * map only on a StoreError; reads look in the map first, because a value there is newer than the
 * stored one.
 */
#include "app/KeptStore.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

namespace {

std::string key_and_value(std::string_view key, std::int32_t value) {
    return "\"" + std::string(key) + "\" = " + std::to_string(value);
}

}  // namespace

KeptStore::KeptStore(std::unique_ptr<platform::KeyValueStore> durable) : durable_(std::move(durable)) {}

KeptStore::~KeptStore() {
    if (!finished_) finish();
}

std::int32_t KeptStore::get_int(std::string_view key) const {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    return durable_->get_int(key);
}

void KeptStore::set_int(std::string_view key, std::int32_t value) {
    try {
        durable_->set_int(key, value);
    } catch (const platform::StoreError& e) {
        unsaved_.insert_or_assign(std::string(key), value);
        last_refusal_ = e.what();
        platform::log_error("Store: could not save " + key_and_value(key, value) + " (" + e.what() +
                            "); kept for this session only");
        return;
    }
    // The key's older kept value must go before the retry, which would otherwise write it over the
    // one just saved.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    // The disk takes writes again: what it refused before goes now.
    retry_kept();
}

void KeptStore::retry_kept() {
    while (!unsaved_.empty()) {
        // begin() is taken afresh each round because the erase below invalidates the iterator. A
        // refusal leaves this entry and those after it in place.
        const auto it = unsaved_.begin();
        try {
            durable_->set_int(it->first, it->second);
        } catch (const platform::StoreError& e) {
            last_refusal_ = e.what();
            return;
        }
        platform::log_plain("Store: saved " + key_and_value(it->first, it->second) +
                            ", kept since an earlier write failed");
        unsaved_.erase(it);
    }
}

void KeptStore::finish() {
    // Keeps the destructor from running this again and logging the same losses twice.
    finished_ = true;
    retry_kept();
    for (const auto& [key, value] : unsaved_) {
        platform::log_error("Store: could not save " + key_and_value(key, value) + " before quitting (" +
                            last_refusal_ + "); it is lost");
    }
}

platform::KeyValueStore::Entries KeptStore::entries() const {
    std::map<std::string, std::int32_t, std::less<>> all;
    for (auto& [key, value] : durable_->entries()) all.emplace(std::move(key), value);
    // Here the kept value replaces the stored one: 5 on disk and 7 kept gives 7.
    for (const auto& [key, value] : unsaved_) all.insert_or_assign(key, value);
    return {all.begin(), all.end()};
}
