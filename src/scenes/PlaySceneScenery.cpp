// The park's ground: the central area with its avenue, the four outer
// sectors and their zone triggers, the park's edge and the road beyond the
// gate (both end the level), then the moving props.
#include <array>
#include <string>

#include "gameplay/FanRotate.h"
#include "gameplay/Propeller_Script.h"
#include "gameplay/Texture_change_IM.h"
#include "platform/physics/Collider.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshShape;
using platform::Vec3;

// The central area and the four sectors around it, on the ground plane.
struct Zone {
    const char* tag;
    GameObject* PlayParts::*sector;  // null for the central area
    Vec3 centre;
    Vec3 size;
};
const std::array<Zone, 5> kZones = {{
    {"Center_Env", nullptr, {0, 0, 10}, {80, 40, 100}},
    {"Right_Env", &PlayParts::right_env, {67.5f, 0, 10}, {55, 40, 100}},
    {"Left_Env", &PlayParts::left_env, {-67.5f, 0, 10}, {55, 40, 100}},
    {"Upper_Env", &PlayParts::upper_env, {0, 0, 77.5f}, {190, 40, 35}},
    {"Lower_Env", &PlayParts::lower_env, {0, 0, -67.5f}, {190, 40, 55}},
}};

constexpr float kEdge = 96.0f;  // where the park's edge stops a careless child

void tree(PlayParts& p, GameObject* parent, const std::string& name, Vec3 at, float height = 4.0f) {
    GameObject& trunk = p.block(name, parent, at + Vec3{0, height * 0.3f, 0}, {0.5f, height * 0.6f, 0.5f}, *p.trunk);
    p.shape("Crown", &trunk, MeshShape::Sphere, {0, height * 0.45f, 0}, {2.6f, 2.4f, 2.6f}, *p.leaves);
}

// A hedge a child walks along: solid, and low enough to see over.
void hedge_row(PlayParts& p, GameObject* parent, const std::string& name, Vec3 centre, Vec3 size) {
    p.block(name, parent, centre + Vec3{0, size.y * 0.5f, 0}, size, *p.hedge);
}

void house(PlayParts& p, GameObject* parent, const std::string& name, Vec3 at, float size) {
    GameObject& body = p.block(name, parent, at + Vec3{0, size * 0.5f, 0}, {size, size, size}, *p.wall);
    p.shape("Roof", &body, MeshShape::Cone, {0, size * 0.85f, 0}, {size * 1.3f, size * 0.7f, size * 1.3f}, *p.roof);
}

// A windmill whose sails turn steadily: the sails' up axis points along the
// wind, so the propeller's turn about it spins them in the upright plane.
void windmill(PlayParts& p, GameObject* parent, const std::string& name, Vec3 at) {
    GameObject& tower = p.block(name, parent, at + Vec3{0, 5, 0}, {2.5f, 10, 2.5f}, *p.wall);
    p.shape("Cap", &tower, MeshShape::Cone, {0, 5.8f, 0}, {3.2f, 2, 3.2f}, *p.roof);
    GameObject& sails = p.point("Propeller", &tower, {0, 4, -1.5f});
    sails.transform().set_local_euler({90, 0, 0});
    sails.add_component<Propeller_Script>();
    Material& cloth = p.material("Sail_Cloth", Color::rgb(255, 255, 240), platform::TextureKind::Stripes);
    p.shape("Sail_A", &sails, MeshShape::Box, {0, 0, 0}, {9, 0.1f, 0.9f}, cloth);
    p.shape("Sail_B", &sails, MeshShape::Box, {0, 0, 0}, {0.9f, 0.1f, 9}, cloth);
}

void ferris_wheel(PlayParts& p, GameObject* parent, Vec3 at) {
    GameObject& base = p.block("Ferris_Wheel", parent, at + Vec3{0, 1, 0}, {4, 2, 3}, *p.metal);
    p.shape("Leg_L", &base, MeshShape::Box, {-3, 6, 0}, {0.5f, 13, 0.5f}, *p.metal);
    p.shape("Leg_R", &base, MeshShape::Box, {3, 6, 0}, {0.5f, 13, 0.5f}, *p.metal);
    GameObject& wheel = p.point("Wheel", &base, {0, 12, -0.6f});
    auto& fan = wheel.add_component<FanRotate>();
    fan.speed = 0.4f;
    fan.RotateAxis = FanRotate::Z;
    p.shape("Rim", &wheel, MeshShape::Torus, {}, {20, 20, 0.6f}, *p.metal);
    const Color cabins[] = {SceneKit::colours::red,   SceneKit::colours::yellow, SceneKit::colours::blue,
                            SceneKit::colours::green, SceneKit::colours::pink,   SceneKit::colours::orange};
    for (int i = 0; i < 6; ++i) {
        const platform::Quat turn = platform::Quat::angle_axis(60.0f * static_cast<float>(i), Vec3::forward());
        Material& m = p.material("Cabin_" + std::to_string(i), cabins[i]);
        p.shape("Cabin" + std::to_string(i), &wheel, MeshShape::Box, turn.rotate({0, 9.5f, 0}), {2, 1.8f, 1.6f}, m);
    }
}

void build_sector_scenery(PlayParts& p) {
    GameObject& right = *p.right_env;
    ferris_wheel(p, &right, {70, 0, 10});
    windmill(p, &right, "Windmill", {82, 0, -25});
    for (int i = 0; i < 6; ++i) tree(p, &right, "Tree" + std::to_string(i), {48.0f + 7.0f * i, 0, 45});

    GameObject& left = *p.left_env;
    for (int i = 0; i < 4; ++i) house(p, &left, "House" + std::to_string(i), {-55.0f - 10.0f * i, 0, -20}, 6);
    windmill(p, &left, "Windmill", {-80, 0, 30});
    for (int i = 0; i < 6; ++i) tree(p, &left, "Tree" + std::to_string(i), {-50.0f - 7.0f * i, 0, 50});

    GameObject& upper = *p.upper_env;
    Material& tent = p.material("Tent_Cloth", Color::rgb(255, 90, 120), platform::TextureKind::Stripes);
    GameObject& big_top = p.block("Circus_Tent", &upper, {0, 3, 80}, {18, 6, 18}, *p.wall);
    p.shape("Tent_Roof", &big_top, MeshShape::Cone, {0, 6, 0}, {22, 8, 22}, tent);
    Material& stream = p.material("Stream_Water", Color::rgb(90, 200, 255, 0.9f), platform::TextureKind::Water);
    GameObject& river = p.shape("Stream", &upper, MeshShape::Plane, {0, 0.02f, 66}, {190, 1, 5}, stream);
    river.add_component<Texture_change_IM>().scrollSpeed = 0.3f;
    for (int i = 0; i < 8; ++i) tree(p, &upper, "Tree" + std::to_string(i), {-70.0f + 20.0f * i, 0, 90});

    GameObject& lower = *p.lower_env;
    GameObject& gate = p.block("Gate_Left", &lower, {-6, 3, -75}, {1.5f, 6, 1.5f}, *p.wall);
    p.block("Gate_Right", &lower, {6, 3, -75}, {1.5f, 6, 1.5f}, *p.wall);
    p.shape("Gate_Arch", &gate, MeshShape::Box, {6, 3.5f, 0}, {13.5f, 1.2f, 1.2f}, *p.roof);
    for (int i = 0; i < 2; ++i) {
        GameObject& wheel = p.point("Pinwheel" + std::to_string(i), &gate, {12.0f * i, 4.5f, -0.8f});
        auto& fan = wheel.add_component<FanRotate>();
        fan.speed = 4.0f;
        fan.RotateAxis = FanRotate::Z;
        p.shape("Blades", &wheel, MeshShape::Box, {}, {2.5f, 0.4f, 0.1f}, *p.roof);
    }
    p.shape("Road", &lower, MeshShape::Plane, {0, 0.02f, -84}, {200, 1, 8}, *p.road);
    Material& traffic = p.material("Traffic_Car", SceneKit::colours::blue);
    p.shape("Passing_Car", &lower, MeshShape::Box, {-30, 0.7f, -82}, {4, 1.4f, 2}, traffic);
    p.shape("Passing_Van", &lower, MeshShape::Box, {35, 1, -86}, {5, 2, 2.2f}, *p.wall);
    for (int i = 0; i < 6; ++i) tree(p, &lower, "Tree" + std::to_string(i), {-40.0f + 16.0f * i, 0, -55});
}

void build_edges(PlayParts& p) {
    GameObject& ends = p.scene.create("Game_End_Areas");
    // The road beyond the gate comes first, then the four edges of the park.
    p.trigger("Game_End_Collider_Trigger", "Game_End_Collider", &ends, {0, 0, -84}, {200, 4, 7});
    const struct {
        Vec3 at;
        Vec3 size;
    } edges[] = {
        {{kEdge, 0, 0}, {2, 4, 200}},
        {{-kEdge, 0, 0}, {2, 4, 200}},
        {{0, 0, kEdge}, {200, 4, 2}},
        {{0, 0, -kEdge}, {200, 4, 2}},
    };
    int n = 2;
    for (const auto& e : edges) {
        p.trigger("Game_End_Collider_Trigger" + std::to_string(n++), "Game_End_Collider", &ends, e.at, e.size);
    }
    // A tall hedge past the edge keeps a driven car on the ground; seen
    // across the park it closes the view in green (white in snow), not grey.
    Material& fence = *p.hedge;
    const Vec3 walls[][2] = {{{100, 2, 0}, {1, 4, 202}},
                             {{-100, 2, 0}, {1, 4, 202}},
                             {{0, 2, 100}, {202, 4, 1}},
                             {{0, 2, -100}, {202, 4, 1}}};
    n = 0;
    for (const auto& w : walls) {
        GameObject& wall = p.block("Park_Wall" + std::to_string(n++), &ends, w[0], w[1], fence);
        wall.get_component<platform::MeshRenderer>()->cast_shadows = false;
    }
}

void build_centre(PlayParts& p) {
    GameObject& centre = p.scene.create("Central_Area");
    // Each path a little above the one it crosses, so the crossings do not flicker.
    p.shape("Avenue", &centre, MeshShape::Plane, {0, 0.01f, 10}, {8, 1, 100}, *p.path);
    p.shape("Cross_Path", &centre, MeshShape::Plane, {0, 0.025f, -12}, {80, 1, 6}, *p.path);
    p.shape("Pool_Path", &centre, MeshShape::Plane, {-12, 0.025f, 30}, {24, 1, 5}, *p.path);
    for (int i = 0; i < 5; ++i) {
        tree(p, &centre, "Tree" + std::to_string(i), {-36, 0, -30.0f + 20.0f * i});
        tree(p, &centre, "Tree" + std::to_string(i + 5), {36, 0, -30.0f + 20.0f * i});
    }
    // Across the south of the central area, open where the avenue runs on to the gate.
    hedge_row(p, &centre, "Hedge_South_West", {-22, 0, -39}, {36, 1, 1});
    hedge_row(p, &centre, "Hedge_South_East", {22, 0, -39}, {36, 1, 1});
    const Vec3 benches[] = {{-6, 0, -4}, {6, 0, -4}, {-6, 0, 18}, {6, 0, 18}};
    int n = 0;
    for (const Vec3& b : benches)
        p.block("Bench" + std::to_string(n++), &centre, b + Vec3{0, 0.25f, 0}, {2, 0.5f, 0.7f}, *p.trunk);
}

void build_props(PlayParts& p) {
    GameObject& props = p.scene.create("Props");
    // The fountain's water runs sideways; its basin stops a child walking through.
    GameObject& fountain = p.block("Fountain", &props, {12, 0.4f, 50}, {6, 0.8f, 6}, *p.wall);
    Material& jet = p.material("Fountain_Water", Color::rgb(120, 210, 255, 0.9f), platform::TextureKind::Water);
    GameObject& top = p.shape("Fountain_Water", &fountain, MeshShape::Plane, {0, 0.45f, 0}, {5.4f, 1, 5.4f}, jet);
    top.add_component<Texture_change_IM>().scrollSpeed = 0.5f;
    p.shape("Fountain_Jet", &fountain, MeshShape::Cylinder, {0, 1.5f, 0}, {0.5f, 2.5f, 0.5f}, jet);

    // A snack kiosk whose ceiling fans turn by the frame.
    GameObject& kiosk = p.block("Snack_Kiosk", &props, {28, 1.5f, -30}, {6, 3, 4}, *p.wall);
    p.shape("Kiosk_Roof", &kiosk, MeshShape::Box, {0, 1.7f, 0}, {7, 0.4f, 5}, *p.roof);
    for (int i = 0; i < 2; ++i) {
        GameObject& fan = p.point("Ceiling_Fan" + std::to_string(i), &kiosk, {-1.5f + 3.0f * i, 2.2f, -2.6f});
        auto& turn = fan.add_component<FanRotate>();
        turn.speed = 6.0f;
        turn.RotateAxis = FanRotate::Y;
        p.shape("Fan_Blades", &fan, MeshShape::Box, {}, {1.6f, 0.05f, 0.25f}, *p.metal);
    }
    // A little aeroplane on a pole with a turning propeller.
    GameObject& pole = p.block("Plane_Pole", &props, {-8, 2, -30}, {0.3f, 4, 0.3f}, *p.metal);
    Material& body = p.material("Toy_Plane", SceneKit::colours::orange);
    GameObject& plane = p.shape("Toy_Plane", &pole, MeshShape::Capsule, {0, 2.3f, 0}, {0.6f, 0.6f, 2.4f}, body);
    GameObject& prop = p.point("Propeller", &plane, {0, 0, 1.3f});
    prop.transform().set_local_euler({90, 0, 0});
    prop.add_component<Propeller_Script>();
    p.shape("Blades", &prop, MeshShape::Box, {}, {1.6f, 0.05f, 0.2f}, *p.metal);
}

}  // namespace

void build_play_grounds(PlayParts& p) {
    GameObject& ground = p.block("Ground", nullptr, {0, -0.5f, 0}, {204, 1, 204}, *p.grass);
    ground.get_component<platform::MeshRenderer>()->cast_shadows = false;
    build_centre(p);
    for (const Zone& zone : kZones) {
        if (zone.sector != nullptr) p.*zone.sector = &p.scene.create(zone.tag);
    }
    build_sector_scenery(p);
    for (const Zone& zone : kZones)
        p.trigger(std::string(zone.tag) + "_Trigger", zone.tag, nullptr, zone.centre, zone.size);
    build_edges(p);
}

void build_play_props(PlayParts& p) { build_props(p); }
