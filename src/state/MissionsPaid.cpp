/*
 * Keeps a stored flag for each pair of level and mission code; paid and mark share key, so they
 * cannot disagree on its name.
 */
#include "state/MissionsPaid.h"

#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace MissionsPaid {

namespace {
constexpr std::int32_t kPaid = 1;
}  // namespace

std::string key(std::int32_t level, std::string_view code) {
    return StoredKeys::Mission_Paid_ + std::to_string(level) + "_" + std::string(code);
}

bool paid(const platform::KeyValueStore& store, std::int32_t level, std::string_view code) {
    // Only exactly 1 reads as paid.
    return store.get_int(key(level, code)) == kPaid;
}

void mark(platform::KeyValueStore& store, std::int32_t level, std::string_view code) {
    store.set_int(key(level, code), kPaid);
}

}  // namespace MissionsPaid
