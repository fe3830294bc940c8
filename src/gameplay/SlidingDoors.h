#pragma once

namespace platform {
class Collider;
class GameObject;
class Scene;
}  // namespace platform

// The one way both lift door pairs slide their leaves, so the two stay alike.
namespace SlidingDoors {

struct Leaves {
    platform::GameObject& right;
    platform::GameObject& left;
};

inline constexpr double kSeconds = 1.0;

bool is_player(const platform::Collider& other);
// Right leaf first, then the left one, each over one second.
void slide(platform::Scene& scene, Leaves leaves, float right_x, float left_x);

}  // namespace SlidingDoors
