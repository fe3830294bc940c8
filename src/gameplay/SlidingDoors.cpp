/*
 * Knows the player by the tag on the collider's object, and gives the scene's tweens one local X
 * target per leaf, with a shared duration.
 */
#include "gameplay/SlidingDoors.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace SlidingDoors {

bool is_player(const platform::Collider& other) { return other.game_object().compare_tag("Player"); }

void slide(platform::Scene& scene, Leaves leaves, float right_x, float left_x) {
    scene.tweens().move_local_x(leaves.right, right_x, kSeconds);
    scene.tweens().move_local_x(leaves.left, left_x, kSeconds);
}

}  // namespace SlidingDoors
