/*
 * Uses the character number stored by the selection screen to choose which dummy and camera take
 * over from the character that enters the trigger.
 */
#include "gameplay/Blue_Slide_Script.h"

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"
#include "state/StoredKeys.h"

// The order here is the character number, so moving a row changes who slides. The table points at
// the reference members, which are followed only when the trigger fires.
Blue_Slide_Script::Blue_Slide_Script()
    : pairs_{{
          {&Blue_Girl_Dummy, &Blue_Girl_Camera},
          {&Blue_Ty_Dummy, &Blue_Ty_Camera},
          {&Blue_Curly_Dummy, &Blue_Curly_Camera},
          {&Blue_Boy_Dummy, &Blue_Boy_Camera},
          {&Blue_5_Dummy, &Blue_5_Camera},
          {&Blue_6_Dummy, &Blue_6_Camera},
          {&Blue_7_Dummy, &Blue_7_Camera},
          {&Blue_8_Dummy, &Blue_8_Camera},
      }} {}

void Blue_Slide_Script::on_trigger_enter(platform::Collider& other) {
    // Only the walking character slides; a character just in the water is "Untagged".
    if (!other.game_object().compare_tag("Player")) return;
    const std::int32_t n = engine().store().get_int(StoredKeys::Selected_Gun);
    // Without a valid choice nothing is swapped and the character keeps walking.
    if (n < 1 || n > static_cast<std::int32_t>(pairs_.size())) return;
    if (n == 1) platform::log_plain("First One Hitted");
    // The stored number counts from 1, so 3 picks the third row, Blue_Curly.
    const SlidePair& pair = pairs_[static_cast<std::size_t>(n - 1)];
    (*pair.dummy)->set_active(true);
    (*pair.camera)->set_active(true);
    // Reached only after a pair was found, so an invalid choice cannot make the character vanish
    // with no dummy in its place.
    other.game_object().set_active(false);
}
