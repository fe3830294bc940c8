// Character selection: eight children, one at a time on a round stand.
// Ads hang on: "Player_Selection_Canvas" (the screen's banner) and
// "Loading_Image" (the wait after picking a friend: the one interstitial
// the game shows, capped, then a banner). While the child waits, the loading
// screen leaves the stand in view, with the chosen friend waving on it.
#include <array>
#include <string>
#include <vector>

#include "frontend/Player_Selection_IM.h"
#include "frontend/Pointing_Hand.h"
#include "frontend/Waiting_Friend.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/ChildLooks.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"
#include "state/StoredKeys.h"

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

// A child on the stand dressed as in the park, switched off.
GameObject& figure(Scene& scene, const std::string& name, platform::Material& clothes,
                   const platform::FigureLook& look) {
    GameObject& child = scene.create(name);
    child.transform().set_local_position(kStandTop);
    // The camera stands in front of the stand, on -z: turn the child to face it.
    child.transform().set_local_euler({0, 180, 0});
    child.add_component<platform::MeshRenderer>(MeshShape::Character, &clothes, Vec3{0.6f, 1.3f, 0.6f},
                                                Vec3{0, 0.65f, 0});
    child.add_component<platform::CharacterLook>(look);
    child.transform().set_local_scale({kCharacterScale, kCharacterScale, kCharacterScale});
    child.set_active(false);
    return child;
}

// The eight children to choose from, and the same eight waving, for the wait.
std::vector<GameObject*> build_characters(Scene& scene, Player_Selection_IM& selection) {
    platform::Material& stand = material(scene, "Stand", colours::white);
    platform::Material& grass = material(scene, "Grass", colours::grass);
    grass.properties().texture = platform::TextureKind::Grass;
    solid(scene, nullptr, "Ground", MeshShape::Plane, grass, {30, 1, 30});
    solid(scene, nullptr, "Stand", MeshShape::Cylinder, stand, {2.4f, 0.4f, 2.4f}, {0, 0.2f, 0});
    std::vector<GameObject*> wavers;
    for (std::size_t i = 0; i < ChildLooks::all().size(); ++i) {
        const ChildLooks::Child& looks = ChildLooks::all()[i];
        const std::string index = std::to_string(i);
        platform::Material& clothes = material(scene, "Clothes" + index, looks.top);
        GameObject& child = figure(scene, "Vehicles" + index, clothes, looks.look);
        // Only the first child stands on the stand when the screen opens.
        child.set_active(i == 0);
        selection.Vehicles.push_back(&child);
        GameObject& waver = figure(scene, "Waving" + index, clothes, looks.look);
        auto& waving = waver.add_component<platform::Animator>();
        waving.declare_pose("Wave", platform::AnimatorPose::Wave);
        waving.set_bool("Wave", true);
        wavers.push_back(&waver);
    }
    return wavers;
}

// The loading screen of this screen: bands above and below, the stand seen
// between them, the bar that fills, and ten stars and a number for the
// seconds left. The screen itself is a faint tint over all, so that it still
// takes every tap while it shows.
void build_waiting_screen(Scene& scene, GameObject& ui, Player_Selection_IM& selection,
                          const std::vector<GameObject*>& wavers) {
    GameObject& screen =
        panel(scene, ui, "Loading_Image", {0, 0, 1920, 1080}, Color::rgb(150, 90, 220, 0.12f)).game_object();
    // A window onto the stand, framed so that the screen's own buttons are hidden.
    GameObject& top = panel(scene, screen, "Loading_Top", {0, 0, 1920, 220}, colours::purple).game_object();
    text(scene, top, "Title", {460, 60, 1000, 140}, "Off to the park...", 90.0f);
    panel(scene, screen, "Loading_Left", {0, 200, 560, 640}, colours::purple).corner_radius = 0.0f;
    panel(scene, screen, "Loading_Right", {1360, 200, 560, 640}, colours::purple).corner_radius = 0.0f;
    GameObject& bottom = panel(scene, screen, "Loading_Bottom", {0, 820, 1920, 260}, colours::purple).game_object();
    panel(scene, bottom, "Loading_Bar_Back", {360, 30, 1200, 60}, colours::dark);
    platform::Image& bar = image(scene, bottom, "Loading_Bar", {360, 30, 1200, 60}, colours::yellow);
    bar.filled = true;

    Waiting_Friend& wait = screen.add_component<Waiting_Friend>();
    wait.Selection = selection;
    wait.Wavers.set(wavers);
    for (std::size_t i = 0; i < Waiting_Friend::kStars; ++i) {
        platform::Image& star = image(scene, bottom, "Star" + std::to_string(i),
                                      {600 + static_cast<float>(i) * 96.0f, 120, 84, 84}, colours::yellow);
        star.kind = platform::ImageKind::Star;
        wait.Stars.push_back(&star);
    }
    wait.Time_Left = text(scene, bottom, "Time_Left", {420, 110, 150, 110}, "10", 96.0f, colours::white);
    screen.set_active(false);
    selection.Loading_Bar = bar;
    selection.Loading_Image = screen;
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
    const std::vector<GameObject*> wavers = build_characters(scene, selection);

    GameObject& ui = canvas(scene, "Player_Selection_Canvas");
    text(scene, ui, "Title", {460, 100, 1000, 140}, "Choose your friend", 100.0f, colours::white);
    platform::Button& right = button(scene, ui, "RIght_Arrow", {1540, 400, 260, 260}, ">", colours::orange);
    right.add_listener([&selection] { selection.Right_Button_Pressed(); });
    selection.RIght_Arrow = right.game_object();
    platform::Button& left = button(scene, ui, "Left_Arrow", {120, 400, 260, 260}, "<", colours::orange);
    left.add_listener([&selection] { selection.Left_Button_Pressed(); });
    selection.Left_Arrow = left.game_object();
    platform::Button& select = button(scene, ui, "Select_Button_Pressed", {660, 860, 600, 180}, "Play!", colours::green);
    select.add_listener([&selection] { selection.Select_Button_Pressed(); });

    build_waiting_screen(scene, ui, selection, wavers);
    // Back works in every state, the wait too, so it is drawn over the waiting screen.
    back_button(scene, ui, "Back_Button_Pressed", {60, 40, 260, 150}, "Back", colours::red)
        .add_listener([&selection] { selection.Back_Button_Pressed(); });
    constexpr ButtonPicture kPictures[] = {{"Select_Button_Pressed", platform::ImageKind::Play},
                                           {"Back_Button_Pressed", platform::ImageKind::Back}};
    picture_buttons(scene, kPictures);

    // The first road goes on here: a friend, then Play!
    Pointing_Hand& hand = pointing_hand(scene);
    hand_step(hand, StoredKeys::Hand_Friend, {&right, &left});
    hand_step(hand, StoredKeys::Hand_Start, {&select});
}
