// The park's ground: the central area with its avenue, the four outer
// sectors and their zone triggers, the park's edge and the road beyond the
// gate (both end the level), the landmarks of the four zones, then the
// moving props.
#include <algorithm>
#include <array>
#include <cmath>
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
    // Serves three uses: the sector object's name, the tag of its trigger and, with "_Trigger"
    // added, the trigger's name.
    const char* tag;
    // A pointer to member, so the build loop can store each new sector straight into its PlayParts
    // field. A null entry still gets a trigger, but no sector object.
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

// The edge triggers are 2 thick, so they span 95 to 97: they begin where the outer zones stop and
// end short of the walls' inner face at 99.5.
constexpr float kEdge = 96.0f;  // where the park's edge stops a careless child

// `at` is the foot of the trunk. With the default height of 4 the trunk is 2.4 tall and centred at
// 1.2; the crown, placed relative to that centre, sits at 1.2 + 1.8 = 3. Only the trunk and the
// crown's position follow `height`, the crown's size is fixed.
void tree(PlayParts& p, GameObject* parent, const std::string& name, Vec3 at, float height = 4.0f) {
    GameObject& trunk = p.block(name, parent, at + Vec3{0, height * 0.3f, 0}, {0.5f, height * 0.6f, 0.5f}, *p.trunk);
    p.shape("Crown", &trunk, MeshShape::Sphere, {0, height * 0.45f, 0}, {2.6f, 2.4f, 2.6f}, *p.leaves);
}

// A hedge a child walks along: solid, and low enough to see over.
void hedge_row(PlayParts& p, GameObject* parent, const std::string& name, Vec3 centre, Vec3 size) {
    p.block(name, parent, centre + Vec3{0, size.y * 0.5f, 0}, size, *p.hedge);
}

// Everything scales with `size`. For 6, the walls are centred at 3 and reach 6; the roof's centre
// is 5.1 above theirs, at 8.1, and half its 4.2 height brings its base back to 6, flush with the
// walls.
void house(PlayParts& p, GameObject* parent, const std::string& name, Vec3 at, float size) {
    GameObject& body = p.block(name, parent, at + Vec3{0, size * 0.5f, 0}, {size, size, size}, *p.wall);
    p.shape("Roof", &body, MeshShape::Cone, {0, size * 0.85f, 0}, {size * 1.3f, size * 0.7f, size * 1.3f}, *p.roof);
}

// A windmill whose sails turn steadily: the sails' up axis points along the
// wind, so the propeller's turn about it spins them in the upright plane.
void windmill(PlayParts& p, GameObject* parent, const std::string& name, Vec3 at) {
    GameObject& tower = p.block(name, parent, at + Vec3{0, 5, 0}, {2.5f, 10, 2.5f}, *p.wall);
    p.shape("Cap", &tower, MeshShape::Cone, {0, 5.8f, 0}, {3.2f, 2, 3.2f}, *p.roof);
    // The tower's front face is at z -1.25, so the hub stands 0.25 clear of it. It is 9 above the
    // ground, and sails reaching 4.5 out pass well over it.
    GameObject& sails = p.point("Propeller", &tower, {0, 4, -1.5f});
    sails.transform().set_local_euler({90, 0, 0});
    sails.add_component<Propeller_Script>();
    Material& cloth = p.material("Sail_Cloth", Color::rgb(255, 255, 240), platform::TextureKind::Stripes);
    // Both sails are thin along y, the axis they turn about, and lie crosswise along x and z; the
    // holder's 90 degree pitch stands that flat cross upright.
    p.shape("Sail_A", &sails, MeshShape::Box, {0, 0, 0}, {9, 0.1f, 0.9f}, cloth);
    p.shape("Sail_B", &sails, MeshShape::Box, {0, 0, 0}, {0.9f, 0.1f, 9}, cloth);
}

void build_sector_scenery(PlayParts& p) {
    GameObject& right = *p.right_env;
    windmill(p, &right, "Windmill", {82, 0, -25});
    for (int i = 0; i < 6; ++i) tree(p, &right, "Tree" + std::to_string(i), {48.0f + 7.0f * i, 0, 45});

    GameObject& left = *p.left_env;
    for (int i = 0; i < 4; ++i) house(p, &left, "House" + std::to_string(i), {-55.0f - 10.0f * i, 0, -20}, 6);
    windmill(p, &left, "Windmill", {-80, 0, 30});
    for (int i = 0; i < 6; ++i) tree(p, &left, "Tree" + std::to_string(i), {-50.0f - 7.0f * i, 0, 50});

    GameObject& upper = *p.upper_env;
    Material& stream = p.material("Stream_Water", Color::rgb(90, 200, 255, 0.9f), platform::TextureKind::Water);
    GameObject& river = p.shape("Stream", &upper, MeshShape::Plane, {0, 0.02f, 66}, {190, 1, 5}, stream);
    river.add_component<Texture_change_IM>().scrollSpeed = 0.3f;
    for (int i = 0; i < 8; ++i) tree(p, &upper, "Tree" + std::to_string(i), {-70.0f + 20.0f * i, 0, 90});

    GameObject& lower = *p.lower_env;
    p.shape("Road", &lower, MeshShape::Plane, {0, 0.02f, -84}, {200, 1, 8}, *p.road);
    Material& traffic = p.material("Traffic_Car", SceneKit::colours::blue);
    p.shape("Passing_Car", &lower, MeshShape::Box, {-30, 0.7f, -82}, {4, 1.4f, 2}, traffic);
    p.shape("Passing_Van", &lower, MeshShape::Box, {35, 1, -86}, {5, 2, 2.2f}, *p.wall);
    for (int i = 0; i < 6; ++i) tree(p, &lower, "Tree" + std::to_string(i), {-40.0f + 16.0f * i, 0, -55});
}

// ---- the landmarks of the missions' zones ----
// They stand outside the sectors, so they are seen from anywhere in the park
// (a sector's scenery shows only while the child is in it). New parts are
// decoration only; what was solid before (the tent, the gate's pillars, the
// wheel's base) still is. Each one's beacon place is on the side facing the
// park, low enough for the arrow to be in the picture as the child comes near.

const Color kCloth = Color::rgb(255, 248, 236);
constexpr float kTentRadius = 10.0f;
constexpr float kTentWall = 6.0f;
constexpr float kTentRoof = 7.0f;
constexpr int kTentPanels = 12;

// The tent's wall stripes, door and flags are drawn only from nearer than
// this; from farther a plain round wall stands in under the striped roof.
constexpr float kTentDetailMetres = 60.0f;

GameObject& near_only(GameObject& part) {
    for (auto* mesh : part.get_components<platform::MeshRenderer>()) mesh->shown_within = kTentDetailMetres;
    for (GameObject* child : part.children()) near_only(*child);
    return part;
}

// A pennant on a short pole: a little box flag on a thin post.
void pennant(PlayParts& p, GameObject& parent, const std::string& name, Vec3 at, float pole, Color colour) {
    GameObject& post = p.shape(name, &parent, MeshShape::Cylinder, at + Vec3{0, pole * 0.5f, 0},
                               {0.12f, pole, 0.12f}, p.paint(SceneKit::colours::white));
    p.shape("Flag", &post, MeshShape::Box, {0.55f, pole * 0.5f - 0.35f, 0}, {1.0f, 0.6f, 0.05f}, p.paint(colour));
    near_only(post);
}

// The circus: a big top striped red and white, its roof ribbed to match, a
// flag on its peak and pennants round its rim, its door facing the park.
void circus(PlayParts& p, GameObject& marks) {
    const Vec3 centre{0, 0, 80};
    GameObject& tent = p.point("Circus", &marks, centre);
    // As solid as the old tent; a ball round it keeps the round wall's shape.
    tent.add_component<platform::Collider>(platform::ColliderShape::Sphere, Vec3{kTentRadius, 0, 0}, false,
                                           Vec3{0, kTentWall * 0.5f, 0});
    Material& red = p.paint(SceneKit::colours::red);
    Material& cloth = p.paint(kCloth);
    const float pi = 3.14159265f;
    const float width = 2.0f * kTentRadius * std::tan(pi / kTentPanels) + 0.05f;
    const Vec3 apex{0, kTentWall + kTentRoof, 0};
    for (int i = 0; i < kTentPanels; ++i) {
        const float around = 360.0f * static_cast<float>(i) / kTentPanels;
        const platform::Quat turn = platform::Quat::angle_axis(around, Vec3::up());
        const Vec3 out = turn.rotate(Vec3::forward());
        GameObject& panel = p.shape("Wall" + std::to_string(i), &tent, MeshShape::Box,
                                    out * kTentRadius + Vec3{0, kTentWall * 0.5f, 0}, {width, kTentWall, 0.3f},
                                    i % 2 == 0 ? red : cloth);
        panel.transform().set_local_rotation(turn);
        near_only(panel);
        // The roof's stripes: a rib from the rim up toward the peak over every other panel.
        if (i % 2 == 1) continue;
        const Vec3 rim = out * (kTentRadius + 1.0f) + Vec3{0, kTentWall, 0};
        const Vec3 up_slope = (apex - rim).normalized();
        const float length = std::min(11.8f, (apex - rim).length() - 0.6f);
        GameObject& rib = p.shape("Roof_Stripe" + std::to_string(i), &tent, MeshShape::Box,
                                  rim + up_slope * (length * 0.5f) + Vec3{0, 0.12f, 0}, {2.2f, 0.12f, length}, red);
        // Seen from afar too: they are what makes it a circus from across the park.
        rib.transform().set_local_rotation(platform::Quat::look_rotation(up_slope));
    }
    p.shape("Far_Wall", &tent, MeshShape::Cylinder, {0, kTentWall * 0.5f, 0},
            {2 * kTentRadius - 0.4f, kTentWall, 2 * kTentRadius - 0.4f}, red)
        .get_component<platform::MeshRenderer>()
        ->shown_beyond = kTentDetailMetres;
    p.shape("Roof", &tent, MeshShape::Cone, {0, kTentWall + kTentRoof * 0.5f, 0},
            {2 * kTentRadius + 2, kTentRoof, 2 * kTentRadius + 2}, cloth);
    near_only(p.shape("Door", &tent, MeshShape::Box, {0, 1.9f, -kTentRadius - 0.1f}, {3.2f, 3.8f, 0.3f},
                      p.paint(Color::rgb(120, 40, 60))));
    pennant(p, tent, "Peak_Flag", apex - Vec3{0, 0.4f, 0}, 3.0f, SceneKit::colours::yellow);
    const Color flags[] = {SceneKit::colours::yellow, SceneKit::colours::blue, SceneKit::colours::green};
    for (int i = 0; i < 6; ++i) {
        const float around = 30.0f + 60.0f * static_cast<float>(i);
        const Vec3 at = platform::Quat::angle_axis(around, Vec3::up()).rotate({0, kTentWall, kTentRadius + 0.6f});
        pennant(p, tent, "Pennant" + std::to_string(i), at, 2.2f, flags[i % 3]);
    }
    p.circus_place = &p.point("Circus_Place", &tent, {0, 4, -kTentRadius - 3});
}

Material& glowing(PlayParts& p, const std::string& name, Color colour) {
    Material& m = p.material(name, colour);
    m.properties().emission = {colour.r * 0.3f, colour.g * 0.3f, colour.b * 0.3f, 1.0f};
    return m;
}

// The park's gate: two pillars (solid, as ever) under a round arch with a
// star on its sign and the pinwheels turning, by the road out of the park.
void park_gate(PlayParts& p, GameObject& marks) {
    GameObject& gate = p.point("Park_Gate", &marks, {0, 0, -75});
    // The sun is behind it as the park sees it: a little glow keeps its colours bright in the shade.
    Material& pillar = glowing(p, "Gate_Pillar", SceneKit::colours::purple);
    Material& arch = glowing(p, "Gate_Arch", SceneKit::colours::yellow);
    for (const float side : {-6.0f, 6.0f}) {
        p.block(side < 0 ? "Gate_Left" : "Gate_Right", &gate, {side, 3, 0}, {1.5f, 6, 1.5f}, pillar);
        p.shape(side < 0 ? "Cap_Left" : "Cap_Right", &gate, MeshShape::Sphere, {side, 6.5f, 0}, {1.6f, 1.6f, 1.6f},
                glowing(p, "Gate_Caps", SceneKit::colours::red));
    }
    // The arch: seven pieces round a half circle from pillar to pillar.
    constexpr int kPieces = 7;
    for (int i = 0; i < kPieces; ++i) {
        const float a = 3.14159265f * (static_cast<float>(i) + 0.5f) / kPieces;
        GameObject& piece = p.shape("Arch" + std::to_string(i), &gate, MeshShape::Box,
                                    {-6.0f * std::cos(a), 6.3f + 4.2f * std::sin(a), 0}, {2.9f, 0.9f, 1.0f}, arch);
        piece.transform().set_local_euler({0, 0, 90.0f - a * 180.0f / 3.14159265f});
    }
    GameObject& sign = p.shape("Gate_Sign", &gate, MeshShape::Box, {0, 9.2f, 0}, {4.2f, 1.8f, 0.3f},
                               glowing(p, "Gate_Board", SceneKit::colours::blue));
    // A star on each face: one for the park, one for the road.
    for (const float face : {-0.2f, 0.2f}) {
        GameObject& star = p.point(face < 0 ? "Gate_Star_Out" : "Gate_Star", &sign, {0, 0, face});
        for (int i = 0; i < 5; ++i) {
            GameObject& ray =
                p.shape("Ray" + std::to_string(i), &star, MeshShape::Cone, {}, {0.5f, 1.3f, 0.12f}, arch);
            ray.transform().set_local_euler({0, 0, 72.0f * static_cast<float>(i)});
            ray.transform().set_local_position(ray.transform().local_rotation().rotate({0, 0.45f, 0}));
        }
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& wheel = p.point("Pinwheel" + std::to_string(i), &gate, {-6.0f + 12.0f * i, 4.5f, -0.8f});
        auto& fan = wheel.add_component<FanRotate>();
        fan.speed = 4.0f;
        fan.RotateAxis = FanRotate::Z;
        p.shape("Blades", &wheel, MeshShape::Box, {}, {2.5f, 0.4f, 0.1f}, p.paint(SceneKit::colours::red));
    }
    p.gate_place = &p.point("Gate_Place", &gate, {0, 4, 3});
}

// The big wheel, its face turned to the middle of the park: a rim on six
// spokes, six coloured cabins, on a solid base between two legs.
void big_wheel(PlayParts& p, GameObject& marks) {
    GameObject& stand = p.point("Big_Wheel", &marks, {70, 0, 20});
    stand.transform().set_local_euler({0, 90, 0});
    p.block("Ferris_Wheel", &stand, {0, 1, 0}, {4, 2, 3}, *p.metal);
    p.shape("Leg_L", &stand, MeshShape::Box, {-3, 7, 0}, {0.5f, 13, 0.5f}, *p.metal);
    p.shape("Leg_R", &stand, MeshShape::Box, {3, 7, 0}, {0.5f, 13, 0.5f}, *p.metal);
    GameObject& wheel = p.point("Wheel", &stand, {0, 12, -0.6f});
    auto& fan = wheel.add_component<FanRotate>();
    fan.speed = 0.4f;
    fan.RotateAxis = FanRotate::Z;
    // The rim in pieces: small ones are drawn together, and a ring mesh
    // would be as thick as a tenth of the wheel.
    constexpr int kRimPieces = 16;
    Material& rim = p.paint(SceneKit::colours::pink);
    for (int i = 0; i < kRimPieces; ++i) {
        const float around = 360.0f * (static_cast<float>(i) + 0.5f) / kRimPieces;
        const platform::Quat turn = platform::Quat::angle_axis(around, Vec3::forward());
        GameObject& piece = p.shape("Rim" + std::to_string(i), &wheel, MeshShape::Box, turn.rotate({0, 9.7f, 0}),
                                    {3.9f, 0.5f, 0.5f}, rim);
        piece.transform().set_local_rotation(turn);
    }
    p.shape("Hub", &wheel, MeshShape::Cylinder, {}, {1.4f, 0.8f, 1.4f}, p.paint(SceneKit::colours::yellow))
        .transform()
        .set_local_euler({90, 0, 0});
    const Color cabins[] = {SceneKit::colours::red,   SceneKit::colours::yellow, SceneKit::colours::blue,
                            SceneKit::colours::green, SceneKit::colours::pink,   SceneKit::colours::orange};
    for (int i = 0; i < 6; ++i) {
        const platform::Quat turn = platform::Quat::angle_axis(60.0f * static_cast<float>(i), Vec3::forward());
        GameObject& spoke = p.shape("Spoke" + std::to_string(i), &wheel, MeshShape::Box, turn.rotate({0, 4.8f, 0}),
                                    {0.25f, 9.4f, 0.25f}, *p.metal);
        spoke.transform().set_local_rotation(turn);
        p.shape("Cabin" + std::to_string(i), &wheel, MeshShape::Box, turn.rotate({0, 9.5f, 0}), {2, 1.8f, 1.6f},
                p.paint(cabins[i]));
    }
    p.wheel_place = &p.point("Wheel_Place", &stand, {0, 4, -6});
}

// The village: a clock tower among three little houses with bright roofs.
void village(PlayParts& p, GameObject& marks) {
    GameObject& square = p.point("Village", &marks, {-62, 0, 4});
    GameObject& tower = p.block("Clock_Tower", &square, {0, 5.5f, 0}, {3.2f, 11, 3.2f}, *p.wall);
    p.shape("Tower_Roof", &tower, MeshShape::Cone, {0, 7.3f, 0}, {4.4f, 3.6f, 4.4f}, p.paint(SceneKit::colours::blue));
    // The clock faces the middle of the park.
    GameObject& clock = p.shape("Clock", &tower, MeshShape::Cylinder, {1.65f, 3.2f, 0}, {2.2f, 0.12f, 2.2f},
                                p.paint(SceneKit::colours::white));
    clock.transform().set_local_euler({0, 0, 90});
    p.shape("Hand_Hour", &clock, MeshShape::Box, {0, 0.08f, 0.25f}, {0.14f, 0.04f, 0.6f},
            p.paint(Color::rgb(40, 40, 50)));
    p.shape("Hand_Minute", &clock, MeshShape::Box, {0.35f, 0.08f, 0}, {0.8f, 0.04f, 0.12f},
            p.paint(Color::rgb(40, 40, 50)));
    const struct {
        Vec3 at;
        Color roof;
    } houses[] = {{{5, 0, 7}, SceneKit::colours::red}, {{-4, 0, 8}, SceneKit::colours::orange},
                  {{5, 0, -7}, SceneKit::colours::green}};
    int n = 0;
    for (const auto& h : houses) {
        GameObject& body = p.shape("Cottage" + std::to_string(n++), &square, MeshShape::Box, h.at + Vec3{0, 1.6f, 0},
                                   {4, 3.2f, 4}, *p.wall);
        p.shape("Cottage_Roof", &body, MeshShape::Cone, {0, 2.6f, 0}, {5.2f, 2.2f, 5.2f}, p.paint(h.roof));
        p.shape("Cottage_Door", &body, MeshShape::Box, {2.02f, -0.6f, 0}, {0.1f, 2.0f, 1.1f},
                p.paint(Color::rgb(120, 70, 40)));
    }
    p.village_place = &p.point("Village_Place", &square, {5, 4, 0});
}

void build_landmarks(PlayParts& p) {
    GameObject& marks = p.scene.create("Landmarks");
    circus(p, marks);
    park_gate(p, marks);
    big_wheel(p, marks);
    village(p, marks);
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
    // The road's trigger has the plain name, so the edges are numbered 2 to 5. All five share one
    // tag.
    int n = 2;
    for (const auto& e : edges) {
        p.trigger("Game_End_Collider_Trigger" + std::to_string(n++), "Game_End_Collider", &ends, e.at, e.size);
    }
    // A tall hedge past the edge keeps a driven car on the ground; seen
    // across the park it closes the view in green (white in snow), not grey.
    Material& fence = *p.hedge;
    // Pairs of centre and size. The length of 202 reaches 101, past the neighbouring walls' outer
    // faces at 100.5, so the corners are closed.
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
    // The water lies 0.05 above the basin's top, so the two surfaces do not coincide, and its 5.4
    // width leaves a rim of 0.3 all round.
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
    // The pole's top is 2 above its centre and the body is 0.6 thick, so an offset of 2.3 rests
    // the plane on the pole. Its nose ends at z 1.2, just behind the propeller at 1.3.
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
    build_landmarks(p);
    for (const Zone& zone : kZones)
        p.trigger(std::string(zone.tag) + "_Trigger", zone.tag, nullptr, zone.centre, zone.size);
    build_edges(p);
}

// The props hang under their own root and use no sector pointer, so they do not depend on the
// sectors being there.
void build_play_props(PlayParts& p) { build_props(p); }
