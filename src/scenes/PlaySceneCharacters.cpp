// The eight children the player can pick, each with its follow camera and
// the toy bought in the shop in its hand. They all wait at the park's
// entrance square, hidden; the controller shows the stored one.
#include <array>
#include <string>

#include "gameplay/Game_Play_IM.h"
#include "gameplay/Player_Script.h"
#include "gameplay/Players_Chase.h"
#include "platform/core/Engine.h"
#include "platform/movement/OrbitCamera.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/CharacterLook.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/DragArea.h"
#include "scenes/ChildLooks.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshShape;
using platform::Vec3;
using ObjectField = platform::Ref<GameObject> Game_Play_IM::*;

// Pointers to members of Game_Play_IM, so that the loop in build_play_characters can fill the
// controller's fields by index. The table has one row for each of the ChildLooks::kCount children.
// A row left out would hold null member pointers, and writing through one is undefined behaviour.
struct ChildRow {
    ObjectField character;
    ObjectField camera;
};

// In the order of ChildLooks.
const std::array<ChildRow, ChildLooks::kCount> kChildren = {{
    {&Game_Play_IM::Dummy1, &Game_Play_IM::Dummy1_Camera},
    {&Game_Play_IM::Dummy2, &Game_Play_IM::Dummy2_Camera},
    {&Game_Play_IM::Dummy3, &Game_Play_IM::Dummy3_Camera},
    {&Game_Play_IM::Dummy4, &Game_Play_IM::Dummy4_Camera},
    {&Game_Play_IM::Dummy5, &Game_Play_IM::Dummy5_Camera},
    {&Game_Play_IM::Dummy6, &Game_Play_IM::Dummy6_Camera},
    {&Game_Play_IM::Dummy7, &Game_Play_IM::Dummy7_Camera},
    {&Game_Play_IM::Dummy8, &Game_Play_IM::Dummy8_Camera},
}};

// The mesh takes full widths, so it is 0.6 wide, while the capsule takes the radius itself. Both
// are raised by half of kHeight, 0.65, which puts the object's origin at the child's feet.
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.3f;
constexpr float kLandSpeed = 1.45f;  // the park's walking pace before any swim

// The shop's toys ("Gun" family), by the index it stores under "Selected_Item".
void held_toys(PlayParts& p, GameObject& child, int picked) {
    // The hand sits at x 0.38, just outside the 0.3 body radius. Each toy is built under it at its
    // origin, so moving this one point moves whichever toy is shown.
    GameObject& hand = p.point("Held_Items", &child, {0.38f, 0.75f, 0.15f});
    GameObject& balloon = p.point("Balloon", &hand, {});
    p.shape("String", &balloon, MeshShape::Cylinder, {0, 0.6f, 0}, {0.02f, 1.2f, 0.02f},
            p.material("Balloon_String", Color::rgb(250, 250, 250)));
    p.shape("Balloon_Ball", &balloon, MeshShape::Sphere, {0, 1.45f, 0}, {0.55f, 0.65f, 0.55f},
            p.material("Balloon_Red", SceneKit::colours::red));
    GameObject& pinwheel = p.point("Pinwheel", &hand, {});
    p.shape("Stick", &pinwheel, MeshShape::Cylinder, {0, 0.3f, 0}, {0.04f, 0.6f, 0.04f}, *p.trunk);
    p.shape("Wheel", &pinwheel, MeshShape::Cone, {0, 0.65f, 0.05f}, {0.4f, 0.1f, 0.4f},
            p.material("Pinwheel_Paper", SceneKit::colours::yellow));
    GameObject& teddy = p.point("Teddy_Bear", &hand, {});
    Material& fur = p.material("Teddy_Fur", Color::rgb(190, 130, 80));
    p.shape("Body", &teddy, MeshShape::Sphere, {0, 0.1f, 0}, {0.3f, 0.35f, 0.25f}, fur);
    p.shape("Head", &teddy, MeshShape::Sphere, {0, 0.35f, 0}, {0.22f, 0.22f, 0.22f}, fur);
    GameObject& wand = p.point("Magic_Wand", &hand, {});
    p.shape("Rod", &wand, MeshShape::Cylinder, {0, 0.25f, 0}, {0.03f, 0.5f, 0.03f}, *p.metal);
    Material& star = p.material("Wand_Star", SceneKit::colours::yellow);
    star.properties().emission = SceneKit::colours::yellow;
    p.shape("Star", &wand, MeshShape::Sphere, {0, 0.55f, 0}, {0.15f, 0.15f, 0.15f}, star);
    // The position in this array is the stored index: 0 balloon, 1 pinwheel, 2 teddy, 3 wand.
    // Changing the order would put another toy in the hand for the same stored value.
    const std::array<GameObject*, 4> toys{&balloon, &pinwheel, &teddy, &wand};
    // At most one toy stays active. An index outside 0 to 3 matches none of them and leaves the
    // hand empty.
    for (std::size_t i = 0; i < toys.size(); ++i) toys[i]->set_active(static_cast<int>(i) == picked);
}

GameObject& child(PlayParts& p, int number, const ChildLooks::Child& looks, int picked_toy) {
    const std::string name = "Dummy" + std::to_string(number);
    GameObject& obj = p.scene.create(name);
    obj.set_tag("Player");
    obj.transform().set_position(p.spawn);
    obj.add_component<platform::MeshRenderer>(MeshShape::Character,
                                              &p.material("Child_" + std::to_string(number), looks.top),
                                              Vec3{kRadius * 2, kHeight, kRadius * 2}, Vec3{0, kHeight * 0.5f, 0});
    obj.add_component<platform::CharacterLook>(looks.look);
    obj.add_component<platform::Collider>(platform::ColliderShape::Capsule, Vec3{kRadius, kHeight, 0}, false,
                                          Vec3{0, kHeight * 0.5f, 0});
    auto& body = obj.add_component<platform::Rigidbody>(30.0f);
    // Kinematic and without gravity, so the physics does not push or drop the child. Its movement
    // is left to the ThirdPersonController that wire_player adds.
    body.is_kinematic = true;
    body.use_gravity = false;
    obj.add_component<platform::Animator>().declare_pose("Swim_Area", platform::AnimatorPose::Swim);
    held_toys(p, obj, picked_toy);
    return obj;
}

GameObject& follow_camera(PlayParts& p, int number, GameObject& target) {
    // Both the camera's place and the point it looks at are offsets from the spawn: 6.5 behind and
    // 3.4 up, looking 2 ahead and 1 up. If the spawn moves, the opening view moves with it.
    GameObject& cam = p.camera("Dummy" + std::to_string(number) + "_Camera", nullptr, p.spawn + Vec3{0, 3.4f, -6.5f},
                               p.spawn + Vec3{0, 1.0f, 2.0f}, 0.0f);
    cam.add_component<Players_Chase>().player = &target;
    // After the chase: a drag on the right of the screen, or Q and E, turns it round the child.
    cam.add_component<platform::OrbitCamera>().target = &target;
    return cam;
}

void wire_player(PlayParts& p, GameObject& obj, GameObject& cam) {
    // Made before Player_Script, whose tp_obj points at it. The camera must exist already too,
    // which is why follow_camera runs before this method.
    auto& walker = obj.add_component<platform::ThirdPersonController>();
    walker.camera = &cam;
    walker.move_speed_multiplier = kLandSpeed;
    auto& player = obj.add_component<Player_Script>();
    player.tp_obj = &walker;
    // These fields take whatever PlayParts holds at this moment, so the panels, the joystick and
    // the four area triggers have to be built before the characters.
    player.Appreciation_Text = p.appreciation_text;
    player.Add_Panel = p.add_panel;
    player.joystick_Controls = p.joystick;
    player.Right_Env = p.right_env;
    player.Left_Env = p.left_env;
    player.Lower_Env = p.lower_env;
    player.Upper_Env = p.upper_env;
    player.Fail_Dialogue = p.fail_dialogue;
}

// The right half of the screen, under every other widget: a drag there
// turns the child's camera. It reaches past the canvas's edges, for
// windows wider or taller than the canvas.
void build_look_area(PlayParts& p) {
    GameObject& canvas = SceneKit::canvas(p.scene, "Look_Canvas", -100);
    // The area runs from x 960 to 4960 and from y -2000 to 3080. Its colour has alpha 0, so it
    // takes drags without being seen.
    p.scene.create("Camera_Drag_Area", &canvas)
        .add_component<platform::DragArea>(platform::Rect{960, -2000, 4000, 5080}, Color{0, 0, 0, 0});
}

}  // namespace

void build_play_characters(PlayParts& p) {
    // Read once for the whole build, so all eight children hold the same toy, and a later change
    // to the stored value does not alter these objects.
    const int picked_toy = p.scene.engine().store().get_int("Selected_Item");
    for (std::size_t i = 0; i < kChildren.size(); ++i) {
        // Names count from 1 but the arrays from 0: i = 0 gives "Dummy1", the first entry of
        // ChildLooks and slot 0 in PlayParts.
        const int number = static_cast<int>(i) + 1;
        GameObject& obj = child(p, number, ChildLooks::all()[i], picked_toy);
        GameObject& cam = follow_camera(p, number, obj);
        wire_player(p, obj, cam);
        // All eight stand on the same spot, each with a camera of its own, so child and camera are
        // both switched off once they are fully wired.
        obj.set_active(false);
        cam.set_active(false);
        p.gm->*kChildren[i].character = &obj;
        p.gm->*kChildren[i].camera = &cam;
        // The same pointers also go into PlayParts, because the missions read the children from
        // there. The characters must therefore be built before build_play_missions runs.
        p.characters[i] = &obj;
        p.cameras[i] = &cam;
    }
    build_look_area(p);
}
