// Character selection: eight children, one at a time on a round stand.
// Ads hang on: "Player_Selection_Canvas" (the selection screen's own
// interstitial and banner) and "Loading_Image" (a banner while loading).
#include <array>

#include "frontend/Player_Selection_IM.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/ChildLooks.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Scene;
using platform::Vec3;
using namespace SceneKit;

constexpr Vec3 kStandTop{0.0f, 0.4f, 0.0f};
// Bigger than in the park, so that a child can see who is on the stand.
constexpr float kCharacterScale = 1.5f;

void build_characters(Scene& scene, Player_Selection_IM& selection) {
    platform::Material& stand = material(scene, "Stand", colours::white);
    platform::Material& grass = material(scene, "Grass", colours::grass);
    grass.properties().texture = platform::TextureKind::Grass;
    solid(scene, nullptr, "Ground", MeshShape::Plane, grass, {30, 1, 30});
    solid(scene, nullptr, "Stand", MeshShape::Cylinder, stand, {2.4f, 0.4f, 2.4f}, {0, 0.2f, 0});
    for (std::size_t i = 0; i < ChildLooks::all().size(); ++i) {
        const ChildLooks::Child& looks = ChildLooks::all()[i];
        const std::string index = std::to_string(i);
        platform::Material& clothes = material(scene, "Clothes" + index, looks.top);
        GameObject& child = scene.create("Vehicles" + index);
        child.transform().set_local_position(kStandTop);
        // The camera stands in front of the stand, on -z: turn the child to face it.
        child.transform().set_local_euler({0, 180, 0});
        child.add_component<platform::MeshRenderer>(MeshShape::Character, &clothes, Vec3{0.6f, 1.3f, 0.6f},
                                                    Vec3{0, 0.65f, 0});
        child.add_component<platform::CharacterLook>(looks.look);
        child.transform().set_local_scale({kCharacterScale, kCharacterScale, kCharacterScale});
        // Only the first child stands on the stand when the screen opens.
        child.set_active(i == 0);
        selection.Vehicles.push_back(&child);
    }
}

}  // namespace

void build_player_selection_scene(Scene& scene) {
    platform::Material& sky = material(scene, "Sky", colours::sky);
    sky.properties().sky_horizon = Color::rgb(200, 235, 255);
    sky.properties().sky_zenith = Color::rgb(90, 170, 250);
    scene.render_settings().skybox = &sky;
    camera(scene, "Main Camera", {0, 1.8f, -5.0f}, {0, 1.2f, 0});
    GameObject* holder = nullptr;
    add_script_holder(scene, holder);
    Player_Selection_IM& selection = scene.create("Player_Selection_IM").add_component<Player_Selection_IM>();
    build_characters(scene, selection);

    GameObject& ui = canvas(scene, "Player_Selection_Canvas");
    text(scene, ui, "Title", {460, 100, 1000, 140}, "Choose your friend", 100.0f, colours::white);
    platform::Button& right = button(scene, ui, "RIght_Arrow", {1540, 400, 260, 260}, ">", colours::orange);
    right.add_listener([&selection] { selection.Right_Button_Pressed(); });
    selection.RIght_Arrow = right.game_object();
    platform::Button& left = button(scene, ui, "Left_Arrow", {120, 400, 260, 260}, "<", colours::orange);
    left.add_listener([&selection] { selection.Left_Button_Pressed(); });
    selection.Left_Arrow = left.game_object();
    button(scene, ui, "Select_Button_Pressed", {660, 860, 600, 180}, "Play!", colours::green)
        .add_listener([&selection] { selection.Select_Button_Pressed(); });
    button(scene, ui, "Back_Button_Pressed", {60, 40, 260, 150}, "Back", colours::red)
        .add_listener([&selection] { selection.Back_Button_Pressed(); });

    const LoadingScreen loading = loading_screen(scene, ui, "Off to the park...", 90.0f);
    selection.Loading_Bar = loading.bar;
    selection.Loading_Image = loading.screen;
}
