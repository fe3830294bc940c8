/*
 * Fills the shared settings object before the timed sequence is started, so the values are already
 * in memory when the menu scene loads. Other screens read the same two fields from there.
 */
#include "frontend/Splash_To_Main_Script.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "state/SceneNames.h"
#include "state/Singleton_Cls.h"
#include "state/StoredKeys.h"

void Splash_To_Main_Script::start() {
    platform::KeyValueStore& store = engine().store();
    platform::log_plain(std::to_string(store.get_int(StoredKeys::Quality_Integer)));
    Singleton_Cls::Instance()->quality_Integer = store.get_int(StoredKeys::Quality_Integer);
    Singleton_Cls::Instance()->Sound_Mode = store.get_int(StoredKeys::Sound_Value);
    platform::log_plain("Quality Integer = " + std::to_string(store.get_int(StoredKeys::Quality_Integer)));
    platform::log_plain("Sound Value = " + std::to_string(store.get_int(StoredKeys::Sound_Value)));
    start_sequence(Move_To_Main_Menu());
}

platform::Sequence Splash_To_Main_Script::Move_To_Main_Menu() {
    // Waiting inside a sequence lets start() return at once, so the splash goes on being drawn for
    // these three seconds.
    co_await platform::wait_seconds(3);
    engine().scenes().load_scene(SceneNames::Main_Menu_Scene);
}
