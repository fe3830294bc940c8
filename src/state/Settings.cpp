/*
 * Carries the quality level and sound mode between the key-value store and the singleton, and from
 * the singleton to the engine. Loading applies nothing by itself. The two apply functions read
 * only the singleton, so a stored value takes effect only when a load comes before them.
 */
#include "state/Settings.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "state/Singleton_Cls.h"
#include "state/StoredKeys.h"

namespace Settings {

void load_into_singleton() {
    platform::KeyValueStore& store = platform::Engine::current().store();
    Singleton_Cls::Instance()->quality_Integer = store.get_int(StoredKeys::Quality_Integer);
    Singleton_Cls::Instance()->Sound_Mode = store.get_int(StoredKeys::Sound_Value);
}

// Writes both keys even if one setting changed; without an earlier load, the singleton's initial
// zeros would replace the stored values.
void save_from_singleton() {
    platform::KeyValueStore& store = platform::Engine::current().store();
    store.set_int(StoredKeys::Quality_Integer, Singleton_Cls::Instance()->quality_Integer);
    store.set_int(StoredKeys::Sound_Value, Singleton_Cls::Instance()->Sound_Mode);
}

void apply_sound_mode() {
    platform::AudioMixer& audio = platform::Engine::current().audio();
    const int mode = Singleton_Cls::Instance()->Sound_Mode;
    if (mode == 0) {
        audio.set_listener_volume(1.0f);
    } else if (mode == 1) {
        audio.set_listener_volume(0.0f);
    }
}

void apply_quality() {
    platform::Engine::current().set_quality_level(Singleton_Cls::Instance()->quality_Integer, true);
}

}  // namespace Settings
