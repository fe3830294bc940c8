// The rides on the central area: the little car on its parking spot with the
// bobbing arrow over it, the horizontal swing, the pendulum swing and the
// horse ride. Each has its trigger area at the ride itself (the car's sides,
// the swing's platform, the swing seat, the carousel's edge) marked by a
// glowing ring on the ground, the ride's camera, the point where a rider is
// put back on the ground, a seat where the stored child shows while it
// rides, and bulbs that glow at night.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "gameplay/Arrow_Script1.h"
#include "gameplay/Car_Script.h"
#include "gameplay/FanRotate.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Ghora_Point_IM.h"
#include "gameplay/Ride_Rider.h"
#include "gameplay/Ride_Sway.h"
#include "platform/core/Engine.h"
#include "platform/movement/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/GroundRing.h"
#include "platform/render/LightPool.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshShape;
using platform::Quat;
using platform::Vec3;
using namespace SceneKit;

constexpr Vec3 kParking{12, 0, -12};
constexpr Vec3 kSwing{22, 0, 12};
constexpr Vec3 kPendulum{-30, 0, -22};
constexpr Vec3 kCarousel{22, 0, 35};

// A plain paint of the rides, one material per colour: every small piece of
// one colour is then drawn in one go, whichever ride it belongs to.
Material& paint(PlayParts& p, Color c) { return p.paint(c); }

// A camera on a moving part of a ride, placed and aimed in that part's frame.
GameObject& ride_camera(PlayParts& p, const std::string& name, GameObject& parent, Vec3 position, Vec3 target) {
    GameObject& cam = p.scene.create(name, &parent);
    cam.transform().set_local_position(position);
    cam.transform().set_local_rotation(Quat::look_rotation(target - position));
    cam.add_component<platform::Camera>(1.0f);
    return cam;
}

// The stored child on a ride: a figure whose hips rest on the seat marked
// by `seat` (a point of the ride facing the rider's way), shown while the
// ride's camera is on, sitting as `pose` says.
void add_rider(PlayParts& p, const std::string& ride, GameObject& seat, GameObject& camera,
               platform::AnimatorPose pose) {
    GameObject& figure = p.scene.create(ride + "_Rider", &seat);
    figure.add_component<platform::MeshRenderer>(MeshShape::Character, &p.material("Rider_Clothes", colours::white),
                                                 Vec3{0.6f, 1.3f, 0.6f}, Vec3{0, 0.65f, 0});
    figure.add_component<platform::CharacterLook>();
    auto& animator = figure.add_component<platform::Animator>();
    animator.declare_pose("Riding", pose);
    animator.set_bool("Riding", true);
    figure.set_active(false);
    auto& rider = seat.add_component<Ride_Rider>();
    rider.Ride_Camera = camera;
    rider.Rider = figure;
    for (GameObject* child : p.characters) rider.Players.items().push_back(child);
}

// The glow a lit ride throws on the ground (or its own floor) at night.
void light_pool(PlayParts& p, GameObject& parent, const std::string& name, Vec3 at, Color colour, float radius) {
    p.point(name, &parent, at).add_component<platform::LightPool>(colour, radius);
}

// The glowing ring on the ground round a ride's boarding area, shown while
// the ride waits for a rider.
constexpr Color kRingGlow{0.45f, 0.36f, 0.12f, 1.0f};
constexpr float kRingWidth = 0.6f;
// A boarding area reaches this far out from the ride's own edge: a child
// within a step or two of the ride sees its button, one three metres off does
// not, not even at a corner of the area.
constexpr float kBoardingReach = 1.8f;

GameObject& boarding_ring(PlayParts& p, GameObject& area, const std::string& name, float radius) {
    GameObject& ring = p.point(name, &area, {});
    ring.add_component<platform::GroundRing>(kRingGlow, radius, kRingWidth);
    p.ride_rings.push_back(&ring);
    return ring;
}

// A light bulb: it glows at night, and by day it is not drawn at all.
void bulb(PlayParts& p, GameObject& parent, const std::string& name, Vec3 at, float size, Material& glass) {
    auto* mesh = p.shape(name, &parent, MeshShape::Sphere, at, {size, size, size}, glass)
                     .get_component<platform::MeshRenderer>();
    mesh->cast_shadows = false;
    mesh->only_in_the_dark = true;
}

// Small glowing bulbs in a ring of `radius` at height `y` of `parent`.
void bulb_ring(PlayParts& p, GameObject& parent, const std::string& name, float radius, float y, int count,
               float size) {
    for (int i = 0; i < count; ++i) {
        const Vec3 at = Quat::angle_axis(360.0f * static_cast<float>(i) / static_cast<float>(count), Vec3::up())
                            .rotate({radius, y, 0});
        bulb(p, parent, name + std::to_string(i), at, size, i % 2 == 0 ? *p.bulb_warm : *p.bulb_red);
    }
}

// The toy car picked in the shop ("Selected_Car") is the one parked here:
// red racer, bumper car, jeep or fire truck, in the shop's order.
struct CarLook {
    Color paint;
    bool ladder;
};
constexpr CarLook kCarLooks[] = {
    {colours::red, false},
    {colours::blue, false},
    {Color::rgb(90, 150, 60), false},
    {Color::rgb(230, 40, 30), true},
};

const CarLook& picked_car(PlayParts& p) {
    const int picked = p.scene.engine().store().get_int("Selected_Car");
    const bool known = picked >= 0 && picked < static_cast<int>(std::size(kCarLooks));
    return kCarLooks[known ? static_cast<std::size_t>(picked) : 0];
}

void build_car(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    const CarLook& look = picked_car(p);
    Material& car_paint = p.material("Car_Paint", look.paint);
    Material& glass = p.material("Car_Glass", Color::rgb(170, 220, 255, 0.5f));
    Material& tyre = paint(p, Color::rgb(40, 40, 50));

    GameObject& car = p.scene.create("Car");
    car.transform().set_position(kParking);
    // Low sides, so the driver shows from the shoulders up; a bonnet in front.
    car.add_component<platform::MeshRenderer>(MeshShape::Box, &car_paint, Vec3{1.8f, 0.55f, 3.2f}, Vec3{0, 0.6f, 0});
    // The body's underside is the wheels' contact with the ground.
    car.add_component<platform::Collider>(platform::ColliderShape::Box, Vec3{1.8f, 1.2f, 3.2f}, false,
                                          Vec3{0, 0.6f, 0});
    auto& body = car.add_component<platform::Rigidbody>(600.0f);
    body.set_constraints(platform::RigidbodyConstraints::FreezeAll);  // parked until someone gets in
    car.add_component<platform::CarController>().controls = p.car_controls;
    auto& zones = car.add_component<Car_Script>();
    zones.Right_Env = p.right_env;
    zones.Left_Env = p.left_env;
    zones.Lower_Env = p.lower_env;
    zones.Upper_Env = p.upper_env;
    // An open car, so the driver is seen: a windscreen and a steering wheel.
    p.shape("Bonnet", &car, MeshShape::Box, {0, 0.98f, 1.05f}, {1.7f, 0.2f, 1.1f}, car_paint);
    p.shape("Windscreen", &car, MeshShape::Box, {0, 1.3f, 0.45f}, {1.6f, 0.4f, 0.06f}, glass)
        .transform()
        .set_local_euler({-20, 0, 0});
    p.shape("Steering_Wheel", &car, MeshShape::Cylinder, {0, 1.12f, 0.2f}, {0.34f, 0.04f, 0.34f}, tyre)
        .transform()
        .set_local_euler({-60, 0, 0});
    Material& lamp_glass = paint(p, colours::white);
    for (float side : {-0.55f, 0.55f}) {
        p.shape(side < 0 ? "Headlight_Left" : "Headlight_Right", &car, MeshShape::Cylinder, {side, 0.7f, 1.6f},
                {0.26f, 0.06f, 0.26f}, lamp_glass)
            .transform()
            .set_local_euler({90, 0, 0});
        bulb(p, car, side < 0 ? "Tail_Light_Left" : "Tail_Light_Right", {side, 0.85f, -1.62f}, 0.2f, *p.bulb_red);
    }
    if (look.ladder) p.shape("Ladder", &car, MeshShape::Box, {-0.75f, 1.25f, -0.3f}, {0.16f, 0.12f, 2.8f}, *p.metal);
    const Vec3 wheels[] = {{-0.9f, 0.35f, 1.1f}, {0.9f, 0.35f, 1.1f}, {-0.9f, 0.35f, -1.1f}, {0.9f, 0.35f, -1.1f}};
    int n = 0;
    for (const Vec3& w : wheels) {
        GameObject& wheel =
            p.shape("Wheel" + std::to_string(n++), &car, MeshShape::Cylinder, w, {0.7f, 0.3f, 0.7f}, tyre);
        wheel.transform().set_local_euler({0, 0, 90});
    }
    // Walking up to the car's side, or to its bonnet or boot, shows its get-in button.
    boarding_ring(p, p.trigger("Car_Trigger", "Car", &car, {}, {1.8f + 2 * kBoardingReach, 2.5f, 3.2f + 2 * kBoardingReach}),
                  "Car_Ring", 3.3f);
    // High behind the car, looking down into it: the driver shows from the waist up.
    gm.Car_Camera = p.camera("Car_Camera", &car, kParking + Vec3{0, 2.9f, -3.3f}, kParking + Vec3{0, 0.9f, 3.0f}, 1.0f);
    gm.Car_Exit_Point = p.point("Car_Exit_Point", &car, {-3.3f, 0, 0});  // a step outside the area
    gm.Car = &car;
    p.car = &car;
    light_pool(p, car, "Headlight_Pool", {0, 0, 3.6f}, Color{0.45f, 0.4f, 0.25f, 1}, 2.4f);
    // The driver sits low in the open car, shoulders and head above its sides.
    add_rider(p, "Car", p.point("Car_Seat", &car, {0, 0.86f, -0.35f}), *gm.Car_Camera, platform::AnimatorPose::Sit);

    // The arrow bobs over the parking spot; its holder scales the bob down to under a metre.
    GameObject& holder = p.point("Arrow_Holder", nullptr, kParking + Vec3{0, 4.5f, 0});
    holder.transform().set_local_scale({0.1f, 0.1f, 0.1f});
    Material& marker = p.material("Arrow_Marker", colours::yellow);
    marker.properties().emission = Color::rgb(120, 100, 0);
    GameObject& arrow = p.shape("Arrow", &holder, MeshShape::Cone, {}, {8, 12, 8}, marker);
    arrow.transform().set_local_euler({180, 0, 0});
    arrow.add_component<Arrow_Script1>();
    gm.Arrow = &arrow;
    gm.Arrow_Point = p.point("Arrow_Point", nullptr, kParking + Vec3{0, 4.5f, 0});
    p.shape("Parking_Spot", nullptr, MeshShape::Plane, kParking + Vec3{0, 0.015f, 0}, {3.5f, 1, 5.5f},
            paint(p, colours::white));
}

void build_horizontal_swing(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    GameObject& ride = p.point("Horizontal_Swing", nullptr, kSwing);
    p.block("Swing_Base", &ride, {0, 0.2f, 0}, {3, 0.4f, 3}, *p.metal);
    p.block("Swing_Pole", &ride, {0, 4.4f, 0}, {0.6f, 8, 0.6f}, *p.metal);
    GameObject& top = p.point("Swing_Top", &ride, {0, 8.2f, 0});
    auto& spin = top.add_component<FanRotate>();
    spin.speed = 1.5f;
    spin.RotateAxis = FanRotate::Y;
    p.shape("Canopy", &top, MeshShape::Cone, {0, 0.6f, 0}, {11, 2, 11}, p.material("Canopy", colours::pink));
    bulb_ring(p, top, "Canopy_Bulb", 5.45f, -0.38f, 24, 0.22f);
    light_pool(p, ride, "Swing_Light_Pool", {}, Color{0.45f, 0.25f, 0.32f, 1}, 8.5f);
    const Color seats[] = {colours::yellow, colours::blue,   colours::green,
                           colours::orange, colours::purple, colours::red};
    GameObject* first_chair = nullptr;
    for (int i = 0; i < 6; ++i) {
        const float around = 60.0f * static_cast<float>(i);
        // Each chair faces the way it flies (a turn to the right carries +x
        // toward -z) and leans out a little, as if flung.
        GameObject& hanger = p.point("Chair_Hanger" + std::to_string(i), &top,
                                     Quat::angle_axis(around, Vec3::up()).rotate({5, 0, 0}));
        hanger.transform().set_local_rotation(Quat::euler(0, around + 180.0f, -7.0f));
        // The chain holds the chair by its back, clear of the rider.
        p.shape("Chain", &hanger, MeshShape::Box, {0, -1.9f, -0.36f}, {0.05f, 3.8f, 0.05f}, *p.metal);
        Material& seat = paint(p, seats[i]);
        p.shape("Chair" + std::to_string(i), &hanger, MeshShape::Box, {0, -4.2f, 0}, {0.8f, 0.15f, 0.7f}, seat);
        p.shape("Chair_Back", &hanger, MeshShape::Box, {0, -3.98f, -0.34f}, {0.8f, 0.36f, 0.08f}, seat);
        if (i == 0) first_chair = &hanger;
    }
    // The rider's view: from behind the first chair, over the child's shoulder (clear of the chain), the way it flies.
    gm.H_Jhola_Camera = ride_camera(p, "H_Jhola_Camera", *first_chair, {0.9f, -2.8f, -1.6f}, {0, -4.0f, 1.8f});
    gm.H_Jhola_Camera->set_active(false);  // until someone rides
    add_rider(p, "H_Jhola", p.point("H_Jhola_Seat", first_chair, {0, -4.12f, 0.02f}), *gm.H_Jhola_Camera,
              platform::AnimatorPose::Sit);
    // Stepping up to the platform round the pole shows the button; the rider gets off beside it.
    const float area = 3 + 2 * kBoardingReach;
    boarding_ring(p, p.trigger("Horizontal_Jholla_POint_Trigger", "Horizontal_Jholla_POint", &ride, {}, {area, 3, area}),
                  "H_Jhola_Ring", 3.6f);
    gm.Horizontal_Jholla_Exit_Point = p.point("Horizontal_Jholla_Exit_Point", &ride, {-4.2f, 0, 0});
}

// A swing's period on ropes this long, as a pendulum's: 2π√(L/g).
constexpr float kRopeLength = 3.7f;
// From the frame to the front edge of the seat's area, where the rider is put
// back: clear of the seat swinging over it.
constexpr float kPendulumPutBack = 0.3f + kBoardingReach;
const float kSwingPeriod = 2.0f * 3.14159265f * std::sqrt(kRopeLength / 9.81f);

void build_pendulum_swing(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    GameObject& ride = p.point("Pendulum_Swing", nullptr, kPendulum);
    for (float side : {-2.5f, 2.5f}) {
        GameObject& leg =
            p.block(side < 0 ? "Frame_Left" : "Frame_Right", &ride, {side, 2.5f, 0}, {0.4f, 5, 0.4f}, *p.metal);
        leg.transform().set_local_euler({0, 0, side < 0 ? -8.0f : 8.0f});
    }
    GameObject& bar = p.shape("Frame_Bar", &ride, MeshShape::Cylinder, {0, 5, 0}, {0.3f, 5.6f, 0.3f}, *p.metal);
    bar.transform().set_local_euler({0, 0, 90});
    for (int i = 0; i < 7; ++i) {
        bulb(p, ride, "Bar_Bulb" + std::to_string(i), {-2.4f + 0.8f * static_cast<float>(i), 5.2f, 0}, 0.2f,
             i % 2 == 0 ? *p.bulb_warm : *p.bulb_red);
    }
    light_pool(p, ride, "Swing_Light_Pool", {}, Color{0.4f, 0.32f, 0.2f, 1}, 4.5f);
    // Ropes and seat hang from the bar and swing about it.
    GameObject& pivot = p.point("Swing_Pivot", &ride, {0, 5, 0});
    p.shape("Rope_Left", &pivot, MeshShape::Cylinder, {-0.6f, -kRopeLength * 0.5f, 0}, {0.05f, kRopeLength, 0.05f},
            *p.trunk);
    p.shape("Rope_Right", &pivot, MeshShape::Cylinder, {0.6f, -kRopeLength * 0.5f, 0}, {0.05f, kRopeLength, 0.05f},
            *p.trunk);
    p.shape("Swing_Seat", &pivot, MeshShape::Box, {0, -kRopeLength, 0}, {1.6f, 0.15f, 0.6f},
            p.material("Seat", colours::blue));
    // The boarding area is the seat and the ground it swings over, between
    // the frame's legs; the rider comes back down at its front edge, clear of
    // the seat's swing.
    GameObject& seat_area = p.point("Peengh_Point", &ride, {0, 0, kPendulumPutBack});
    seat_area.set_tag("Peengh_Point");
    // Out past the frame's feet, which splay to 2.9 m either side.
    const float across = 2 * (2.9f + kBoardingReach);
    seat_area.add_component<platform::Collider>(platform::ColliderShape::Box, Vec3{across, 3, 2 * kPendulumPutBack},
                                                true, Vec3{0, 1.5f, -kPendulumPutBack});
    boarding_ring(p, p.point("Peeng_Ring_Centre", &seat_area, {0, 0, -kPendulumPutBack}), "Peeng_Ring", 3.0f);
    gm.Peengh_Point = &seat_area;
    gm.Peeng_Camera = p.camera("Peeng_Camera", &ride, kPendulum + Vec3{1.6f, 2.1f, 4.4f}, kPendulum + Vec3{0, 1.9f, 0},
                               1.0f);
    gm.Peeng_Camera->set_active(false);
    auto& sway = pivot.add_component<Ride_Sway>();
    sway.period = kSwingPeriod;
    sway.swing_degrees = 28.0f;
    sway.Ridden_By = gm.Peeng_Camera.get();
    add_rider(p, "Peeng", p.point("Peeng_Seat", &pivot, {0, -kRopeLength + 0.08f, 0}), *gm.Peeng_Camera,
              platform::AnimatorPose::Sit);
}

// A carousel horse, facing +z on its pole: legs out in a gallop, mane and
// tail, a saddle. Its body rises and falls on the pole.
struct HorseLook {
    Color coat;
    Color mane;
    Color saddle;
};
// Manes and saddles in the chairs' and the horses' own colours, so the ride
// adds few paints to draw.
constexpr Color kBrown = Color::rgb(150, 90, 50);
constexpr HorseLook kHorses[] = {
    {colours::white, colours::yellow, colours::red},
    {kBrown, Color::rgb(40, 40, 50), colours::blue},
    {colours::pink, colours::purple, colours::green},
    {colours::yellow, kBrown, colours::purple},
    {Color::rgb(120, 170, 240), colours::white, colours::orange},
    {Color::rgb(160, 160, 170), colours::white, colours::red},
};

constexpr float kHorseDetailMetres = 28.0f;

GameObject& horse(PlayParts& p, GameObject& figures, int i, Material& brass) {
    const float around = 60.0f * static_cast<float>(i);
    GameObject& holder =
        p.point("Horse" + std::to_string(i), &figures, Quat::angle_axis(around, Vec3::up()).rotate({3.4f, 0, 0}));
    // Facing the way the carousel carries it.
    holder.transform().set_local_euler({0, around + 180.0f, 0});
    p.shape("Pole", &holder, MeshShape::Box, {0, 2.0f, 0.32f}, {0.07f, 4.0f, 0.07f}, brass);
    GameObject& body = p.point("Horse_Body", &holder, {});
    auto& bob = body.add_component<Ride_Sway>();
    bob.period = 2.4f;
    bob.bob_metres = 0.18f;
    bob.phase = static_cast<float>(i % 2) * 0.5f;
    Material& coat = paint(p, kHorses[i].coat);
    Material& mane = paint(p, kHorses[i].mane);
    // Few and simple pieces: six horses stand in view from most of the park.
    p.shape("Body", &body, MeshShape::Sphere, {0, 1.25f, 0}, {0.44f, 0.5f, 1.2f}, coat);
    p.shape("Neck", &body, MeshShape::Cylinder, {0, 1.62f, 0.5f}, {0.22f, 0.62f, 0.24f}, coat)
        .transform()
        .set_local_euler({35, 0, 0});
    p.shape("Head", &body, MeshShape::Box, {0, 1.9f, 0.78f}, {0.2f, 0.5f, 0.24f}, coat)
        .transform()
        .set_local_euler({105, 0, 0});
    // Up close: ears, mane, tail, four galloping legs and a saddle. From
    // across the park, where those are a pixel or two, a pair of legs front
    // and back stands in for them.
    const auto near_only = [](GameObject& part) -> GameObject& {
        part.get_component<platform::MeshRenderer>()->shown_within = kHorseDetailMetres;
        return part;
    };
    for (float side : {-0.065f, 0.065f}) {
        near_only(p.shape(side < 0 ? "Ear_Left" : "Ear_Right", &body, MeshShape::Cone, {side, 2.1f, 0.66f},
                          {0.07f, 0.15f, 0.07f}, coat));
    }
    near_only(p.shape("Mane", &body, MeshShape::Box, {0, 1.76f, 0.44f}, {0.07f, 0.6f, 0.14f}, mane))
        .transform()
        .set_local_euler({35, 0, 0});
    near_only(p.shape("Tail", &body, MeshShape::Cone, {0, 1.12f, -0.74f}, {0.16f, 0.6f, 0.12f}, mane))
        .transform()
        .set_local_euler({25, 0, 0});
    // Front legs reach forward, hind legs push back.
    const struct {
        const char* name;
        Vec3 at;
        float pitch;
    } legs[] = {{"Leg_Front_Left", {-0.12f, 0.72f, 0.36f}, -30.0f},
                {"Leg_Front_Right", {0.12f, 0.76f, 0.4f}, -15.0f},
                {"Leg_Back_Left", {-0.12f, 0.72f, -0.38f}, 28.0f},
                {"Leg_Back_Right", {0.12f, 0.76f, -0.36f}, 14.0f}};
    for (const auto& leg : legs) {
        near_only(p.shape(leg.name, &body, MeshShape::Box, leg.at, {0.11f, 0.7f, 0.13f}, coat))
            .transform()
            .set_local_euler({leg.pitch, 0, 0});
    }
    near_only(p.shape("Saddle", &body, MeshShape::Box, {0, 1.51f, -0.08f}, {0.46f, 0.08f, 0.44f},
                      paint(p, kHorses[i].saddle)));
    for (const float z : {0.38f, -0.37f}) {
        GameObject& pair = p.shape(z > 0 ? "Legs_Front" : "Legs_Back", &body, MeshShape::Box, {0, 0.74f, z},
                                   {0.35f, 0.7f, 0.13f}, coat);
        pair.transform().set_local_euler({z > 0 ? -22.0f : 21.0f, 0, 0});
        pair.get_component<platform::MeshRenderer>()->shown_beyond = kHorseDetailMetres;
    }
    holder.set_active(false);
    return body;
}

void build_horse_ride(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    GameObject& ride = p.point("Horse_Ride", nullptr, kCarousel);
    ride.add_component<Ghora_Point_IM>();
    p.block("Carousel_Base", &ride, {0, 0.3f, 0}, {9, 0.6f, 9}, p.material("Carousel_Wood", Color::rgb(255, 200, 120)));
    p.block("Carousel_Pole", &ride, {0, 3, 0}, {0.8f, 5, 0.8f}, *p.roof);
    GameObject& turning = p.point("Carousel", &ride, {0, 0.6f, 0});
    auto& spin = turning.add_component<FanRotate>();
    spin.speed = 0.8f;
    spin.RotateAxis = FanRotate::Y;
    p.shape("Carousel_Floor", &turning, MeshShape::Cylinder, {0, 0.02f, 0}, {9.6f, 0.1f, 9.6f},
            p.material("Carousel_Floor", colours::purple));
    p.shape("Carousel_Roof", &turning, MeshShape::Cone, {0, 5.2f, 0}, {11, 2.4f, 11}, *p.roof);
    bulb_ring(p, turning, "Roof_Bulb", 5.45f, 4.02f, 24, 0.22f);
    bulb_ring(p, turning, "Floor_Bulb", 4.75f, 0.12f, 20, 0.16f);
    // On the turning floor under the roof's bulbs, and on the grass around the ride.
    light_pool(p, turning, "Floor_Light_Pool", {0, 0.07f, 0}, Color{0.42f, 0.3f, 0.2f, 1}, 4.75f);
    light_pool(p, ride, "Carousel_Light_Pool", {0, 0, 0}, Color{0.4f, 0.28f, 0.2f, 1}, 9.0f);
    // The figures wait hidden under the group tagged "Finish" until the ride starts them.
    GameObject& figures = p.point("Ghora_Players", &turning, {});
    figures.set_tag("Finish");
    Material& brass = p.material("Carousel_Brass", Color::rgb(235, 190, 70));
    brass.properties().smoothness = 0.7f;
    GameObject* first = nullptr;
    for (int i = 0; i < 6; ++i) {
        GameObject& body = horse(p, figures, i, brass);
        if (i == 0) first = &body;
    }
    // The rider's view: behind and above the first horse's rider, the way the carousel turns.
    gm.Ghora_Jhoola_Camera = ride_camera(p, "Ghora_Jhoola_Camera", turning, {3.5f, 3.0f, 2.6f}, {3.4f, 1.7f, -2.6f});
    gm.Ghora_Jhoola_Camera->set_active(false);
    add_rider(p, "Ghora", p.point("Horse_Seat", first, {0, 1.55f, -0.1f}), *gm.Ghora_Jhoola_Camera,
              platform::AnimatorPose::Astride);
    // All round the carousel's edge; the rider gets off in front of it.
    const float area = 9 + 2 * kBoardingReach;
    boarding_ring(p, p.trigger("Ghora_Point_Trigger", "Ghora_Point", &ride, {}, {area, 3, area}), "Horse_Ring", 6.7f);
    gm.Horse_Jholla_Exit_Point = p.point("Horse_Jholla_Exit_Point", &ride, {0, 0, -7.2f});
}

}  // namespace

void build_play_rides(PlayParts& p) {
    build_car(p);
    build_horizontal_swing(p);
    build_pendulum_swing(p);
    build_horse_ride(p);
}
