/*
 * Each write goes to the durable store first, merged over whatever it refused before; if it throws
 * a StoreError, the merged set becomes unsaved_ and the caller carries on as after a save. Reads
 * look in unsaved_ ahead of the durable store, so the game sees its latest value either way. An
 * entry without a value stands for an erased key throughout. finish() makes the last attempt, and
 * the destructor runs it only if nobody has.
 */
#include "app/KeptStore.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

namespace {

std::string key_and_value(std::string_view key, const std::optional<std::int32_t>& value) {
    return "\"" + std::string(key) + "\"" + (value ? " = " + std::to_string(*value) : " erased");
}

std::string keys_and_values(const platform::KeyValueStore::Writes& writes) {
    std::string text;
    for (const auto& [key, value] : writes) text += (text.empty() ? "" : ", ") + key_and_value(key, value);
    return text;
}

}  // namespace

KeptStore::KeptStore(std::unique_ptr<platform::KeyValueStore> durable) : durable_(std::move(durable)) {}

KeptStore::~KeptStore() {
    if (!finished_) finish();
}

std::int32_t KeptStore::get_int(std::string_view key) const {
    // A kept erasure has no value and reads as 0, hiding the number that may still be on disk.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second.value_or(0);
    return durable_->get_int(key);
}

void KeptStore::set_int(std::string_view key, std::int32_t value) { write_all({{std::string(key), value}}); }

void KeptStore::write_all(const Writes& writes) {
    if (writes.empty()) return;
    // What the disk refused before goes with this, in the same transaction.
    Writes all = unsaved_;
    // Newer values win: with 5 kept for a key and 7 written now, only 7 goes out.
    for (const auto& [key, value] : writes) all.insert_or_assign(key, value);
    try {
        durable_->write_all(all);
    } catch (const platform::StoreError& e) {
        unsaved_ = std::move(all);
        last_refusal_ = e.what();
        platform::log_error("Store: could not save " + keys_and_values(writes) + " (" + e.what() +
                            "); kept for this session only");
        return;
    }
    for (const auto& [key, value] : unsaved_) {
        // A key that is in writes as well had its kept value replaced, so that older value is not
        // what got saved.
        if (!writes.contains(key)) {
            platform::log_plain("Store: saved " + key_and_value(key, value) + ", kept since an earlier write failed");
        }
    }
    unsaved_.clear();
}

void KeptStore::finish() {
    // Set before the attempt, so that the destructor does not try and log the same losses again.
    finished_ = true;
    if (unsaved_.empty()) return;
    try {
        durable_->write_all(unsaved_);
        for (const auto& [key, value] : unsaved_) {
            platform::log_plain("Store: saved " + key_and_value(key, value) + ", kept since an earlier write failed");
        }
        unsaved_.clear();
        return;
    } catch (const platform::StoreError& e) {
        last_refusal_ = e.what();
    }
    for (const auto& [key, value] : unsaved_) {
        platform::log_error("Store: could not save " + key_and_value(key, value) + " before quitting (" +
                            last_refusal_ + "); it is lost");
    }
}

platform::KeyValueStore::Entries KeptStore::entries() const {
    std::map<std::string, std::int32_t, std::less<>> all;
    for (auto& [key, value] : durable_->entries()) all.emplace(std::move(key), value);
    for (const auto& [key, value] : unsaved_) {
        if (value) {
            all.insert_or_assign(key, *value);
        } else {
            all.erase(key);
        }
    }
    return {all.begin(), all.end()};
}
