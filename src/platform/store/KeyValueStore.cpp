#include "platform/store/KeyValueStore.h"

namespace platform {

// Out of line so the vtable lives in one object file.
KeyValueStore::~KeyValueStore() = default;

}  // namespace platform
