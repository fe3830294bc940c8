/*
 * Clamps the wait on reading and on writing alike, so 700 becomes 600 and -5 becomes 0 whichever
 * way it passes.
 */
#include "state/SpinWheelWait.h"

#include <algorithm>

#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

namespace SpinWheelWait {

std::int32_t read(const platform::KeyValueStore& store) {
    return std::clamp(store.get_int(StoredKeys::Spin_Wheel_Wait), 0, kSeconds);
}

void write(platform::KeyValueStore& store, std::int32_t seconds) {
    store.set_int(StoredKeys::Spin_Wheel_Wait, std::clamp(seconds, 0, kSeconds));
}

}  // namespace SpinWheelWait
