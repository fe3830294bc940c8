/*
 * Tells progress keys from the rest of the store and erases them. is_progress tries a list of
 * exact names, then prefixes, then shop families; clear passes the store's entries through it and
 * hands the matches over as one batch.
 */
#include "state/FreshStart.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace FreshStart {
namespace {

constexpr std::array<std::string_view, 7> kProgressKeys = {
    StoredKeys::TotalEarning, StoredKeys::Spin_Wheel_Wait, StoredKeys::Spin_Wheel_Count, StoredKeys::LevelNumber,
    StoredKeys::Level_To_Load, "Selected_Item", "Selected_Car",
};
constexpr std::array<std::string_view, 2> kProgressPrefixes = {StoredKeys::Level_Stars_, "Mission_Paid_"};
// The shop's toys and cars: the family's name, then the item's index.
constexpr std::array<std::string_view, 2> kShopFamilies = {"Gun", "Car"};

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool is_progress(std::string_view key) {
    if (std::find(kProgressKeys.begin(), kProgressKeys.end(), key) != kProgressKeys.end()) return true;
    for (std::string_view prefix : kProgressPrefixes) {
        // The bare prefix is not progress: something must follow it, such as a level number.
        if (key.starts_with(prefix) && key.size() > prefix.size()) return true;
    }
    for (std::string_view family : kShopFamilies) {
        // Only digits may follow the family name: "Gun3" matches, "Gun" and "Gunner" do not.
        if (key.starts_with(family) && all_digits(key.substr(family.size()))) return true;
    }
    return false;
}

std::size_t clear(platform::KeyValueStore& store) {
    platform::KeyValueStore::Writes writes;
    for (const auto& [key, value] : store.entries()) {
        // nullopt stands for an erase; collecting first leaves the store untouched during the
        // walk.
        if (is_progress(key)) writes.emplace(key, std::nullopt);
    }
    if (!writes.empty()) store.write_all(writes);
    return writes.size();
}

}  // namespace FreshStart
