/*
 * Turns the player's entering and leaving of the trigger into slides of both leaves to their open
 * or closed positions; other colliders change nothing.
 */
#include "gameplay/SlidingDoorPair.h"

#include "gameplay/SlidingDoors.h"

void SlidingDoorPair::on_trigger_enter(platform::Collider& other) {
    if (!SlidingDoors::is_player(other)) return;
    SlidingDoors::slide(scene(), {*Right_Door, *Left_Door}, right_Door_Value, left_Door_Value);
}

void SlidingDoorPair::on_trigger_exit(platform::Collider& other) {
    if (!SlidingDoors::is_player(other)) return;
    SlidingDoors::slide(scene(), {*Right_Door, *Left_Door}, right_Door_Closing_Value, left_Door_Closing_Value);
}
