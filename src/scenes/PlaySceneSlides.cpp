// Three slides from the lift's platform down into the pool. At each slide's
// mouth the child first passes its slide point (the hooting starts, the lift
// goes back down), then the entry, which swaps it for its sliding dummy. The
// dummy goes down the chute as a physics body and lands in the pool's swim
// area, where the child comes back, swimming.
#include <array>
#include <cmath>
#include <string>

#include "gameplay/Blue_Slide_Script.h"
#include "gameplay/Dummy_Plauer_Game.h"
#include "gameplay/Players_Chase.h"
#include "gameplay/Water_Texture_movement_Script.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshShape;
using platform::Quat;
using platform::Vec3;
using namespace PlayLayout;
using DummyField = platform::Ref<GameObject> Blue_Slide_Script::*;

// One chute. Only x differs in placement: slide() moves the slide's root object to x, and every
// part below it is placed with x measured from the chute's own middle line.
struct SlideRow {
    const char* name;
    const char* point_tag;
    float x;
    Color colour;
};
// The chutes stand 5 apart. Each is about 2.35 wide over its rails (1.1 + 0.075 on either side),
// which leaves roughly 2.65 free between neighbours.
const std::array<SlideRow, 3> kSlides = {{
    {"Slide1", "Slide_Point_One", kTowerX - 5.0f, SceneKit::colours::blue},
    {"Slide2", "Slide_Point_Two", kTowerX, SceneKit::colours::orange},
    {"Slide3", "Slide_Point_Three", kTowerX + 5.0f, SceneKit::colours::green},
}};

// The sliding stand-in of each character, in "Selected_Gun" order.
struct RiderRow {
    // Also the stem of the object names: "Blue_Girl" gives "Blue_Girl_Dummy" and
    // "Blue_Girl_Camera".
    const char* group;
    // A pointer to a member, so that one loop can fill the separate fields of the entry script, a
    // different one for each row.
    DummyField dummy;
    DummyField camera;
};
// The row number is also the index into p.characters and p.cameras, so changing the order here
// alone would bring back the wrong child after the slide.
const std::array<RiderRow, 8> kRiders = {{
    {"Blue_Girl", &Blue_Slide_Script::Blue_Girl_Dummy, &Blue_Slide_Script::Blue_Girl_Camera},
    {"Blue_Ty", &Blue_Slide_Script::Blue_Ty_Dummy, &Blue_Slide_Script::Blue_Ty_Camera},
    {"Blue_Curly", &Blue_Slide_Script::Blue_Curly_Dummy, &Blue_Slide_Script::Blue_Curly_Camera},
    {"Blue_Boy", &Blue_Slide_Script::Blue_Boy_Dummy, &Blue_Slide_Script::Blue_Boy_Camera},
    {"Blue_5", &Blue_Slide_Script::Blue_5_Dummy, &Blue_Slide_Script::Blue_5_Camera},
    {"Blue_6", &Blue_Slide_Script::Blue_6_Dummy, &Blue_Slide_Script::Blue_6_Camera},
    {"Blue_7", &Blue_Slide_Script::Blue_7_Dummy, &Blue_Slide_Script::Blue_7_Camera},
    {"Blue_8", &Blue_Slide_Script::Blue_8_Dummy, &Blue_Slide_Script::Blue_8_Camera},
}};

// Height of the chute's surface where it meets the platform's edge, at z = kPlatformEndZ. From
// there the surface falls to 0 at kPlatformEndZ + kRun.
constexpr float kTop = kTopY + kFloorTop;
// Drop per unit of z. The angle must lie strictly between 0 and 90 degrees, because kRun divides
// by this value.
const float kSlope = std::tan(kSlideDegrees * 3.14159265f / 180.0f);
const float kRun = kTop / kSlope;  // horizontal length of a chute

// Height of a chute's surface at distance z along the park.
float surface_y(float z) { return kTop - (z - kPlatformEndZ) * kSlope; }

// Builds the bed, two rails and three posts. The unit vector down points along the fall, and
// turning a box to look along it lays the box's z side on the slope, so length goes into z. The
// length is the hypotenuse, height divided by the sine: a height of 5 at 30 degrees would give 10,
// plus 0.4 so that both ends overlap by 0.2.
void chute(PlayParts& p, GameObject& slide, Material& plastic) {
    const Vec3 down{0, -std::sin(kSlideDegrees * 3.14159265f / 180.0f), std::cos(kSlideDegrees * 3.14159265f / 180.0f)};
    const Quat tilt = Quat::look_rotation(down);
    const Vec3 normal = tilt.rotate(Vec3::up());
    const float length = kTop / -down.y + 0.4f;
    const Vec3 middle{0, kTop * 0.5f, kPlatformEndZ + kRun * 0.5f};
    // The middle lies on the sliding surface itself. The bed is 0.2 thick, so moving it back by
    // 0.1 along the normal puts its top face exactly on the line that surface_y describes.
    GameObject& bed = p.block("Chute", &slide, middle - normal * 0.1f, {2.0f, 0.2f, length}, plastic);
    bed.transform().set_local_rotation(tilt);
    // The rider's capsule has zero friction too, so gravity alone carries it down.
    bed.get_component<platform::Collider>()->friction = 0.0f;
    for (float side : {-1.1f, 1.1f}) {
        // A rail is 0.6 high and raised by 0.3, so its lower edge starts at the bed's surface. Its
        // inner face is at 1.025, just outside the bed's edge at 1.0.
        GameObject& rail = p.block(side < 0 ? "Chute_Rail_Left" : "Chute_Rail_Right", &slide,
                                   middle + normal * 0.3f + Vec3{side, 0, 0}, {0.15f, 0.6f, length}, plastic);
        rail.transform().set_local_rotation(tilt);
        rail.get_component<platform::Collider>()->friction = 0.0f;
    }
    // Posts at a quarter, half and three quarters of the run. Each is centred at half its height,
    // so it stands on y = 0. It ends 0.2 straight below the surface, which is slightly inside the
    // tilted bed, so no gap shows.
    for (int i = 1; i <= 3; ++i) {
        const float z = kPlatformEndZ + kRun * 0.25f * static_cast<float>(i);
        const float h = surface_y(z) - 0.2f;
        p.shape("Chute_Post" + std::to_string(i), &slide, MeshShape::Cylinder, {0, h * 0.5f, z}, {0.3f, h, 0.3f},
                *p.metal);
    }
}

// Makes one character's dummy, camera and starting point for one slide, and links them to the
// entry script and to the real child. The slide's root must already be in place, because the
// camera is set from a world position.
void rider(PlayParts& p, GameObject& riders, std::size_t index, Blue_Slide_Script& entry, Material& paint) {
    const RiderRow& row = kRiders[index];
    GameObject& group = p.scene.create(row.group, &riders);
    // The start is 1.2 beyond the platform's edge and 0.15 above the surface. The lift keeps the
    // capsule's round foot out of the sloping bed: at 30 degrees its centre would be 0.45 × 0.87 =
    // 0.39 from the surface, more than its radius of 0.3.
    const float start_z = kPlatformEndZ + 1.2f;
    const Vec3 start{0, surface_y(start_z) + 0.15f, start_z};
    // A sibling of the dummy, not its child, so it stays at the top while the dummy slides away.
    GameObject& initial = p.point("Initial_Point", &group, start);

    GameObject& dummy = p.scene.create(std::string(row.group) + "_Dummy", &group);
    dummy.transform().set_local_position(start);
    dummy.add_component<platform::MeshRenderer>(MeshShape::Character, &paint, Vec3{0.6f, 1.3f, 0.6f},
                                                Vec3{0, 0.65f, 0});
    auto& shape = dummy.add_component<platform::Collider>(platform::ColliderShape::Capsule, Vec3{0.3f, 1.3f, 0}, false,
                                                          Vec3{0, 0.65f, 0});
    shape.friction = 0.0f;
    auto& body = dummy.add_component<platform::Rigidbody>(30.0f);
    body.set_constraints(platform::RigidbodyConstraints::FreezeRotation);  // slides down sitting up
    body.linear_damping = 0.0f;
    auto& animator = dummy.add_component<platform::Animator>();
    animator.declare_pose("Slide", platform::AnimatorPose::Slide);
    animator.set_bool("Slide", true);

    // Uses the dummy's world position because start is local and lacks the slide's x. The view is
    // from above and behind, aimed at a point ahead and lower down the chute.
    GameObject& cam =
        p.camera(std::string(row.group) + "_Camera", &group, dummy.transform().position() + Vec3{0, 3.0f, -4.5f},
                 dummy.transform().position() + Vec3{0, -1.0f, 4.0f}, 2.0f);
    cam.add_component<Players_Chase>().player = &dummy;

    auto& landing = dummy.add_component<Dummy_Plauer_Game>();
    landing.Initial_Point = &initial;
    // The same index picks the child and its camera, so both lists must be filled before the
    // slides are built.
    landing.Original_player = p.characters[index];
    landing.Camera_Dum = &cam;
    landing.Camera = p.cameras[index];
    // Dummy and camera wait switched off; the entry script gets references to both below.
    dummy.set_active(false);
    cam.set_active(false);
    entry.*row.dummy = &dummy;
    entry.*row.camera = &cam;
}

void slide(PlayParts& p, const SlideRow& row) {
    GameObject& obj = p.scene.create(row.name);
    obj.transform().set_local_position({row.x, 0, 0});
    Material& plastic = p.material(std::string(row.name) + "_Plastic", row.colour);
    plastic.properties().smoothness = 0.8f;
    chute(p, obj, plastic);
    // Along z this trigger covers 3.25 to 1.75 before the platform's edge and the entry covers 1.1
    // to 0.1 before it, so a child walking to the chute meets this one first.
    p.trigger(std::string(row.point_tag) + "_Trigger", row.point_tag, &obj, {0, kTop, kPlatformEndZ - 2.5f},
              {2.4f, 2.5f, 1.5f});
    GameObject& mouth = p.trigger("Slide_Entry", "Untagged", &obj, {0, kTop, kPlatformEndZ - 0.6f}, {2.4f, 2.5f, 1.0f});
    auto& entry = mouth.add_component<Blue_Slide_Script>();
    GameObject& riders = p.scene.create("Riders", &obj);
    for (std::size_t i = 0; i < kRiders.size(); ++i) {
        // The dummy shares the child's own material, so its clothes match. Each of the eight
        // characters must already have a mesh renderer with a material, since both are
        // dereferenced here.
        Material& paint = *p.characters[i]->get_component<platform::MeshRenderer>()->material();
        rider(p, riders, i, entry, paint);
    }
}

void pool(PlayParts& p) {
    const Vec3 centre{kTowerX, 0, kPoolZ};
    GameObject& obj = p.point("Pool", nullptr, centre);
    // Raised by 0.03 to keep the water off the ground's plane, yet below the rim, whose top is at
    // 0.1.
    GameObject& water =
        p.shape("Pool_Water", &obj, MeshShape::Plane, {0, 0.03f, 0}, {kPoolWidth, 1, kPoolDepth}, *p.water);
    water.add_component<Water_Texture_movement_Script>();
    // A low tiled rim to look at; nothing stops a child wading in from any side.
    Material& tiles = p.material("Pool_Tiles", SceneKit::colours::white, platform::TextureKind::Checker);
    const float hw = kPoolWidth * 0.5f;
    const float hd = kPoolDepth * 0.5f;
    // The extra 0.6 carries this strip past the side strips, which reach 0.15 beyond the water, so
    // the corners are closed.
    p.shape("Rim_North", &obj, MeshShape::Box, {0, 0.05f, hd}, {kPoolWidth + 0.6f, 0.1f, 0.3f}, tiles);
    p.shape("Rim_South", &obj, MeshShape::Box, {0, 0.05f, -hd}, {kPoolWidth + 0.6f, 0.1f, 0.3f}, tiles);
    p.shape("Rim_West", &obj, MeshShape::Box, {-hw, 0.05f, 0}, {0.3f, 0.1f, kPoolDepth}, tiles);
    p.shape("Rim_East", &obj, MeshShape::Box, {hw, 0.05f, 0}, {0.3f, 0.1f, kPoolDepth}, tiles);
    // Covers the same area as the water, so swimming begins and ends at the visible edge.
    p.pool_trigger = &p.trigger("Swim_Area_Trigger", "Swim_Area", &obj, {}, {kPoolWidth, 2.5f, kPoolDepth});
}

}  // namespace

// Needs the characters, their cameras and the shared metal and water materials in p beforehand.
void build_play_slides(PlayParts& p) {
    pool(p);
    for (const SlideRow& row : kSlides) slide(p, row);
}
