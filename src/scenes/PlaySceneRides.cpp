// The rides on the central area: the little car on its parking spot with the
// bobbing arrow over it, the horizontal swing, the pendulum swing and the
// horse ride. Each has its trigger area, the ride's camera and the point
// where a rider is put back on the ground.
#include <iterator>
#include <string>

#include "gameplay/Arrow_Script1.h"
#include "gameplay/Car_Script.h"
#include "gameplay/FanRotate.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Ghora_Point_IM.h"
#include "platform/core/Engine.h"
#include "platform/movement/CarController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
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
    Material& paint = p.material("Car_Paint", look.paint);
    Material& glass = p.material("Car_Glass", Color::rgb(170, 220, 255, 0.7f));
    Material& tyre = p.material("Tyre", Color::rgb(40, 40, 50));

    GameObject& car = p.scene.create("Car");
    car.transform().set_position(kParking);
    car.add_component<platform::MeshRenderer>(MeshShape::Box, &paint, Vec3{1.8f, 0.8f, 3.2f}, Vec3{0, 0.7f, 0});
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
    p.shape("Car_Top", &car, MeshShape::Box, {0, 1.35f, -0.2f}, {1.6f, 0.6f, 1.8f}, glass);
    if (look.ladder) p.shape("Ladder", &car, MeshShape::Box, {0, 1.75f, -0.3f}, {0.6f, 0.12f, 2.8f}, *p.metal);
    const Vec3 wheels[] = {{-0.9f, 0.35f, 1.1f}, {0.9f, 0.35f, 1.1f}, {-0.9f, 0.35f, -1.1f}, {0.9f, 0.35f, -1.1f}};
    int n = 0;
    for (const Vec3& w : wheels) {
        GameObject& wheel =
            p.shape("Wheel" + std::to_string(n++), &car, MeshShape::Cylinder, w, {0.7f, 0.3f, 0.7f}, tyre);
        wheel.transform().set_local_euler({0, 0, 90});
    }
    // Walking up to the car shows its get-in button.
    p.trigger("Car_Trigger", "Car", &car, {}, {4.6f, 2.5f, 5.6f});
    gm.Car_Camera = p.camera("Car_Camera", &car, kParking + Vec3{0, 3.5f, -8}, kParking + Vec3{0, 1, 4}, 1.0f);
    gm.Car_Exit_Point = p.point("Car_Exit_Point", &car, {-3.0f, 0, 0});
    gm.Car = &car;
    p.car = &car;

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
            p.material("Parking_Paint", colours::white));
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
    const Color seats[] = {colours::yellow, colours::blue,   colours::green,
                           colours::orange, colours::purple, colours::red};
    for (int i = 0; i < 6; ++i) {
        const Quat turn = Quat::angle_axis(60.0f * static_cast<float>(i), Vec3::up());
        const Vec3 at = turn.rotate({5, 0, 0});
        p.shape("Chain" + std::to_string(i), &top, MeshShape::Cylinder, at + Vec3{0, -2, 0}, {0.05f, 4, 0.05f},
                *p.metal);
        p.shape("Chair" + std::to_string(i), &top, MeshShape::Box, at + Vec3{0, -4.2f, 0}, {0.8f, 0.4f, 0.8f},
                p.material("Chair_" + std::to_string(i), seats[i]));
    }
    // The rider looks along the way the chairs fly.
    gm.H_Jhola_Camera = p.camera("H_Jhola_Camera", &top, kSwing + Vec3{5, 4.8f, 0}, kSwing + Vec3{5, 4.2f, 6}, 1.0f);
    gm.H_Jhola_Camera->set_active(false);  // until someone rides
    p.trigger("Horizontal_Jholla_POint_Trigger", "Horizontal_Jholla_POint", &ride, {0, 0, -6}, {4, 3, 3});
    gm.Horizontal_Jholla_Exit_Point = p.point("Horizontal_Jholla_Exit_Point", &ride, {-5, 0, -7});
}

void build_pendulum_swing(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    GameObject& ride = p.point("Pendulum_Swing", nullptr, kPendulum);
    for (float side : {-2.5f, 2.5f}) {
        GameObject& leg =
            p.block(side < 0 ? "Frame_Left" : "Frame_Right", &ride, {side, 2.5f, 0}, {0.4f, 5, 0.4f}, *p.metal);
        leg.transform().set_local_euler({0, 0, side < 0 ? -8.0f : 8.0f});
    }
    p.shape("Frame_Bar", &ride, MeshShape::Cylinder, {0, 5, 0}, {0.3f, 5.6f, 0.3f}, *p.metal)
        .transform()
        .set_local_euler({0, 0, 90});
    p.shape("Rope_Left", &ride, MeshShape::Cylinder, {-0.6f, 3.2f, 0}, {0.05f, 3.6f, 0.05f}, *p.trunk);
    p.shape("Rope_Right", &ride, MeshShape::Cylinder, {0.6f, 3.2f, 0}, {0.05f, 3.6f, 0.05f}, *p.trunk);
    p.shape("Swing_Seat", &ride, MeshShape::Box, {0, 1.3f, 0}, {1.6f, 0.15f, 0.6f}, p.material("Seat", colours::blue));
    // The boarding area is also where the rider comes back down.
    gm.Peengh_Point = p.trigger("Peengh_Point", "Peengh_Point", &ride, {0, 0, 4}, {3, 3, 3});
    gm.Peeng_Camera = p.camera("Peeng_Camera", &ride, kPendulum + Vec3{6, 3, 6}, kPendulum + Vec3{0, 2, 0}, 1.0f);
    gm.Peeng_Camera->set_active(false);
}

void build_horse_ride(PlayParts& p) {
    Game_Play_IM& gm = *p.gm;
    GameObject& ride = p.point("Horse_Ride", nullptr, kCarousel);
    ride.add_component<Ghora_Point_IM>();
    p.block("Carousel_Base", &ride, {0, 0.3f, 0}, {9, 0.6f, 9}, p.material("Carousel_Wood", Color::rgb(255, 200, 120)));
    p.block("Carousel_Pole", &ride, {0, 3, 0}, {0.8f, 5, 0.8f}, *p.metal);
    GameObject& turning = p.point("Carousel", &ride, {0, 0.6f, 0});
    auto& spin = turning.add_component<FanRotate>();
    spin.speed = 0.8f;
    spin.RotateAxis = FanRotate::Y;
    p.shape("Carousel_Floor", &turning, MeshShape::Cylinder, {0, 0.02f, 0}, {9.6f, 0.1f, 9.6f},
            p.material("Carousel_Floor", colours::purple));
    p.shape("Carousel_Roof", &turning, MeshShape::Cone, {0, 5.2f, 0}, {11, 2.4f, 11}, *p.roof);
    // The figures wait hidden under the group tagged "Finish" until the ride starts them.
    GameObject& figures = p.point("Ghora_Players", &turning, {});
    figures.set_tag("Finish");
    const Color coats[] = {colours::white,  Color::rgb(150, 90, 50), colours::pink,
                           colours::yellow, colours::blue,           Color::rgb(60, 60, 60)};
    for (int i = 0; i < 6; ++i) {
        const Vec3 at = Quat::angle_axis(60.0f * static_cast<float>(i), Vec3::up()).rotate({3.4f, 0, 0});
        GameObject& horse = p.point("Horse" + std::to_string(i), &figures, at);
        horse.transform().set_local_euler({0, 60.0f * static_cast<float>(i), 0});
        Material& coat = p.material("Horse_Coat_" + std::to_string(i), coats[i]);
        p.shape("Body", &horse, MeshShape::Capsule, {0, 1.2f, 0}, {0.5f, 0.5f, 1.4f}, coat);
        p.shape("Head", &horse, MeshShape::Box, {0, 1.7f, 0.7f}, {0.3f, 0.5f, 0.5f}, coat);
        p.shape("Pole", &horse, MeshShape::Cylinder, {0, 2.3f, 0}, {0.06f, 4, 0.06f}, *p.metal);
        horse.set_active(false);
    }
    gm.Ghora_Jhoola_Camera = p.camera("Ghora_Jhoola_Camera", &turning, kCarousel + Vec3{3.4f, 2.6f, 0},
                                      kCarousel + Vec3{3.4f, 2.2f, 5}, 1.0f);
    gm.Ghora_Jhoola_Camera->set_active(false);
    p.trigger("Ghora_Point_Trigger", "Ghora_Point", &ride, {0, 0, -7}, {4, 3, 3});
    gm.Horse_Jholla_Exit_Point = p.point("Horse_Jholla_Exit_Point", &ride, {-5, 0, -8});
}

}  // namespace

void build_play_rides(PlayParts& p) {
    build_car(p);
    build_horizontal_swing(p);
    build_pendulum_swing(p);
    build_horse_ride(p);
}
