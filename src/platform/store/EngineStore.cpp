// The store as the engine holds it: whatever the app installed, else values
// kept in memory for the life of the engine.

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace platform {

KeyValueStore& Engine::store() {
    if (store_ == nullptr) set_store(std::make_unique<MemoryStore>());
    return *store_;
}

void Engine::set_store(std::unique_ptr<KeyValueStore> store) {
    store_ = store.get();
    keep(std::make_unique<HeldOnEngine<KeyValueStore>>(std::move(store)));
}

}  // namespace platform
