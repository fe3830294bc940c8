// The break when the day's play in the park is over: the friend the child
// chose waves from the stand, under a sky turning to evening, with the
// minutes played and the two ways on: home to the menu, and (for a grown-up,
// behind the grown-up question) 15 more minutes. No ads here.
#include <algorithm>

#include "frontend/Break_Screen.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Animator.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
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

constexpr Color kEvening = Color::rgb(120, 90, 190);
constexpr float kFriendScale = 1.5f;

// The chosen friend (the first one before any was chosen), waving.
void waving_friend(Scene& scene) {
    const std::int32_t stored = scene.engine().store().get_int(StoredKeys::Selected_Gun);
    const int index = stored >= 1 && stored <= ChildLooks::kCount ? stored - 1 : 0;
    const ChildLooks::Child& looks = ChildLooks::all()[static_cast<std::size_t>(index)];
    GameObject& child = scene.create("Waving_Friend");
    child.transform().set_local_position({0, 0.4f, 0});
    // The camera stands on -z: turned to face it.
    child.transform().set_local_euler({0, 180, 0});
    child.add_component<platform::MeshRenderer>(MeshShape::Character, &material(scene, "Clothes", looks.top),
                                                Vec3{0.6f, 1.3f, 0.6f}, Vec3{0, 0.65f, 0});
    child.add_component<platform::CharacterLook>(looks.look);
    child.transform().set_local_scale({kFriendScale, kFriendScale, kFriendScale});
    auto& waving = child.add_component<platform::Animator>();
    waving.declare_pose("Wave", platform::AnimatorPose::Wave);
    waving.set_bool("Wave", true);
}

}  // namespace

void build_break_time_scene(Scene& scene) {
    platform::Material& sky = material(scene, "Sky", colours::sky);
    sky.properties().sky_horizon = Color::rgb(255, 190, 150);
    sky.properties().sky_zenith = Color::rgb(110, 120, 220);
    scene.render_settings().skybox = &sky;
    camera(scene, "Main Camera", {0, 1.8f, -5.0f}, {0, 1.2f, 0});
    GameObject* holder = nullptr;
    add_corner_music(add_script_holder(scene, holder));
    platform::Material& grass = material(scene, "Grass", colours::grass);
    grass.properties().texture = platform::TextureKind::Grass;
    solid(scene, nullptr, "Ground", MeshShape::Plane, grass, {30, 1, 30});
    solid(scene, nullptr, "Stand", MeshShape::Cylinder, material(scene, "Stand", colours::white), {2.4f, 0.4f, 2.4f},
          {0, 0.2f, 0});
    waving_friend(scene);

    Break_Screen& screen = scene.create("Break_Screen").add_component<Break_Screen>();
    GameObject& ui = canvas(scene, "Break_Canvas");
    GameObject& top = panel(scene, ui, "Break_Top", {0, 0, 1920, 220}, kEvening).game_object();
    text(scene, top, "Title", {360, 50, 1200, 140}, "Time for a break!", 100.0f);
    GameObject& bottom = panel(scene, ui, "Break_Bottom", {0, 800, 1920, 280}, kEvening).game_object();
    screen.Played_Text = text(scene, bottom, "Played_Text", {360, 20, 1200, 80}, "", 60.0f);
    text(scene, bottom, "See_You", {360, 100, 1200, 70}, "Time to rest your eyes. See you tomorrow!", 48.0f);
    back_button(scene, bottom, "Home_Pressed", {740, 170, 440, 100}, "Home", colours::blue)
        .add_listener([&screen] { screen.Home_Pressed(); });
    // For a grown-up, small and in the corner, behind the grown-up question.
    button(scene, bottom, "More_Time_Pressed", {1480, 180, 400, 86}, "15 more minutes", colours::purple)
        .add_listener([&screen] { screen.More_Time_Pressed(); });
    constexpr ButtonPicture kPictures[] = {{"Home_Pressed", platform::ImageKind::Home},
                                           {"More_Time_Pressed", platform::ImageKind::Lock}};
    picture_buttons(scene, kPictures);
}
