// The lift tower beside the pool. A child walks in through the lower doors
// (facing the entrance square), the cabin carries it up to the slide
// platform, and it walks out through the upper doors on the far side.
//
//   z:  7.7 front wall, lower doors   8..12 the shaft   12.3 back wall, upper doors
//   y:  0 ground, cabin's bottom stop   12 the top stop (platform surface 12.05)
#include <string>

#include "gameplay/Lift_Lower_Door_Script.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/Upper_Destination_Collider.h"
#include "platform/physics/Collider.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshShape;
using platform::Vec3;
using namespace PlayLayout;

constexpr float kX = kTowerX;
constexpr float kShaftTop = 15.5f;
constexpr float kDoorHeight = 3.0f;
constexpr float kLeafWidth = 1.5f;
constexpr float kClosedX = kLeafWidth * 0.5f;  // each leaf's centre when the doorway is shut
constexpr float kOpenX = kLeafWidth * 1.5f;    // and when slid aside over the wall
constexpr float kTopFloor = kTopY + kFloorTop;

// Both door pairs: the leaves sit just outside the wall they close.
template <class Doors>
Doors& door_pair(PlayParts& p, GameObject& tower, const std::string& name, Vec3 at, float leaf_z, Material& leaf) {
    GameObject& area = p.trigger(name, "Untagged", &tower, at, {4, kDoorHeight, 6});
    GameObject& right =
        p.block("Right_Door", &area, {kClosedX, kDoorHeight * 0.5f, leaf_z}, {kLeafWidth, kDoorHeight, 0.1f}, leaf);
    GameObject& left =
        p.block("Left_Door", &area, {-kClosedX, kDoorHeight * 0.5f, leaf_z}, {kLeafWidth, kDoorHeight, 0.1f}, leaf);
    auto& doors = area.add_component<Doors>();
    doors.Right_Door = &right;
    doors.Left_Door = &left;
    doors.right_Door_Value = kOpenX;
    doors.left_Door_Value = -kOpenX;
    doors.right_Door_Closing_Value = kClosedX;
    doors.left_Door_Closing_Value = -kClosedX;
    return doors;
}

// Glass walls round a coloured frame, so the child can be seen riding up.
void shaft(PlayParts& p, GameObject& tower, Material& frame, Material& glass) {
    const float mid_z = (kTowerFrontZ + kTowerBackZ) * 0.5f;
    p.block("Shaft_Left", &tower, {kX - 2.15f, kShaftTop * 0.5f, mid_z}, {0.3f, kShaftTop, 4.6f}, glass);
    p.block("Shaft_Right", &tower, {kX + 2.15f, kShaftTop * 0.5f, mid_z}, {0.3f, kShaftTop, 4.6f}, glass);
    p.block("Shaft_Roof", &tower, {kX, kShaftTop + 0.15f, mid_z}, {4.6f, 0.3f, 4.6f}, glass);
    // Front: jambs beside the lower doorway and the wall above it.
    const float front = kTowerFrontZ - 0.15f;
    p.block("Front_Jamb_Left", &tower, {kX - 1.75f, kDoorHeight * 0.5f, front}, {0.5f, kDoorHeight, 0.3f}, frame);
    p.block("Front_Jamb_Right", &tower, {kX + 1.75f, kDoorHeight * 0.5f, front}, {0.5f, kDoorHeight, 0.3f}, frame);
    const float above = kShaftTop - kDoorHeight;
    p.block("Front_Wall", &tower, {kX, kDoorHeight + above * 0.5f, front}, {4.6f, above, 0.3f}, glass);
    // Back: solid up to the top stop, the upper doorway above it.
    const float back = kTowerBackZ + 0.15f;
    p.block("Back_Wall", &tower, {kX, kTopY * 0.5f, back}, {4.6f, kTopY, 0.3f}, glass);
    p.block("Back_Jamb_Left", &tower, {kX - 1.75f, kTopFloor + kDoorHeight * 0.5f, back}, {0.5f, kDoorHeight, 0.3f},
            frame);
    p.block("Back_Jamb_Right", &tower, {kX + 1.75f, kTopFloor + kDoorHeight * 0.5f, back}, {0.5f, kDoorHeight, 0.3f},
            frame);
    const float lintel = kShaftTop - kTopFloor - kDoorHeight;
    p.block("Back_Lintel", &tower, {kX, kShaftTop - lintel * 0.5f, back}, {4.6f, lintel, 0.3f}, glass);
}

void platform_deck(PlayParts& p, GameObject& tower, Material& rail) {
    const float start = kTowerBackZ + 0.3f;
    const float depth = kPlatformEndZ - start;
    const float mid = start + depth * 0.5f;
    p.block("Slide_Platform", &tower, {kX, kTopFloor - 0.5f, mid}, {14, 1, depth}, *p.path);
    const float pillar_h = kTopFloor - 1.0f;
    int n = 0;
    for (float dx : {-6.5f, 6.5f}) {
        for (float z : {start + 0.3f, kPlatformEndZ - 0.3f}) {
            p.block("Pillar" + std::to_string(n++), &tower, {kX + dx, pillar_h * 0.5f, z}, {0.6f, pillar_h, 0.6f},
                    *p.metal);
        }
    }
    // Railings: both sides, and the far edge between the three slide mouths.
    const float rail_y = kTopFloor + 0.5f;
    p.block("Rail_Left", &tower, {kX - 6.9f, rail_y, mid}, {0.2f, 1, depth}, rail);
    p.block("Rail_Right", &tower, {kX + 6.9f, rail_y, mid}, {0.2f, 1, depth}, rail);
    const float gaps[][2] = {{-7.0f, -6.2f}, {-3.8f, -1.2f}, {1.2f, 3.8f}, {6.2f, 7.0f}};
    n = 0;
    for (const auto& g : gaps) {
        const float w = g[1] - g[0];
        p.block("Rail_End" + std::to_string(n++), &tower, {kX + g[0] + w * 0.5f, rail_y, kPlatformEndZ - 0.1f},
                {w, 1, 0.2f}, rail);
    }
    // The side the lift opens onto is railed only beside the doorway.
    p.block("Rail_Back_Left", &tower, {kX - 4.6f, rail_y, start + 0.1f}, {4.8f, 1, 0.2f}, rail);
    p.block("Rail_Back_Right", &tower, {kX + 4.6f, rail_y, start + 0.1f}, {4.8f, 1, 0.2f}, rail);
}

}  // namespace

void build_play_lift(PlayParts& p) {
    GameObject& tower = p.scene.create("Lift_Tower");
    Material& frame = p.material("Tower_Frame", Color::rgb(120, 200, 255));
    Material& leaf = p.material("Lift_Door", Color::rgb(255, 170, 60), platform::TextureKind::Stripes);
    Material& rail = p.material("Railing", SceneKit::colours::yellow);
    Material& glass = p.material("Tower_Glass", Color::rgb(170, 225, 255, 0.35f));
    glass.properties().smoothness = 0.9f;
    shaft(p, tower, frame, glass);
    platform_deck(p, tower, rail);

    // The cabin is its floor: the child stands on it and rides it up and down.
    GameObject& cabin = p.scene.create("Up_Taker", &tower);
    cabin.transform().set_local_position({kX, 0, (kTowerFrontZ + kTowerBackZ) * 0.5f});
    cabin.add_component<platform::MeshRenderer>(MeshShape::Box, &p.material("Cabin_Floor", SceneKit::colours::pink),
                                                Vec3{3.9f, 2 * kFloorTop, 3.9f});
    cabin.add_component<platform::Collider>(platform::ColliderShape::Box, Vec3{3.9f, 2 * kFloorTop, 3.9f});
    p.shape("Cabin_Lamp", &cabin, MeshShape::Sphere, {0, 2.8f, 0}, {0.4f, 0.2f, 0.4f}, p.material("Lamp_Bulb", {}));

    // Stepping deep into the cabin sends it up.
    GameObject& call =
        p.trigger("Lift_Up_Taker_Obj", "Untagged", &tower, {kX, 0, kTowerBackZ - 1.2f}, {3.6f, 2.5f, 2.0f});
    Lift_Up_Taker& lift = call.add_component<Lift_Up_Taker>();
    lift.Up_Taker = &cabin;
    lift.up_Max_Value = kTopY;
    lift.Down_Max_Value = 0.0f;
    p.lift = &lift;

    door_pair<Lift_Lower_Door_Script>(p, tower, "Lift_Lower_Door", {kX, 0, kTowerFrontZ}, -0.4f, leaf);
    door_pair<Upper_Destination_Collider>(p, tower, "Upper_Destination", {kX, kTopFloor, kTowerBackZ}, 0.4f, leaf);
}
