// The level map: a block stepped with W, A, S and D towards two goals; a
// goal reached opens the next level and goes back to level selection. A pad
// of buttons taps the same keys on a touch screen; the title names whichever
// the child plays with.
// Ads hang on: "Level_Map_Canvas" (a banner over the map).
#include "frontend/Controls_Hint.h"
#include "frontend/Cube_Movement.h"
#include "frontend/Scene_Link.h"
#include "frontend/Touch_Keys.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"

namespace {

using platform::ColliderShape;
using platform::GameObject;
using platform::MeshShape;
using platform::Scene;
using platform::Vec3;
using namespace SceneKit;

constexpr const char* kGoalTag = "Capsule";

// The four step keys as a pad of big buttons at the bottom right.
struct PadKey {
    platform::Key key;
    const char* name;
    const char* label;
    platform::Rect rect;
    platform::ImageKind picture;
};
constexpr PadKey kPad[] = {
    {platform::Key::W, "TapW", "Up", {1440, 560, 200, 160}, platform::ImageKind::Up},
    {platform::Key::A, "TapA", "Left", {1220, 740, 200, 160}, platform::ImageKind::Back},
    {platform::Key::S, "TapS", "Down", {1440, 740, 200, 160}, platform::ImageKind::Down},
    {platform::Key::D, "TapD", "Right", {1660, 740, 200, 160}, platform::ImageKind::Next},
};

// Goals stand a few steps from the block's start, so none is reached at once.
struct GoalRow {
    const char* name;
    Vec3 position;
};
constexpr GoalRow kGoals[] = {
    {"Goal", {0, 0, 4}},
    {"Goal2", {4, 0, 3}},
};

GameObject& build_block(Scene& scene) {
    platform::Material& paint = material(scene, "Block", colours::orange);
    GameObject& block = scene.create("Block");
    block.add_component<platform::MeshRenderer>(MeshShape::Box, &paint, Vec3{0.9f, 0.9f, 0.9f}, Vec3{0, 0.45f, 0});
    block.add_component<platform::Collider>(ColliderShape::Box, Vec3{0.9f, 0.9f, 0.9f}, true, Vec3{0, 0.45f, 0});
    // Moved by code only; the body lets the goals' colliders report it.
    platform::Rigidbody& body = block.add_component<platform::Rigidbody>();
    body.is_kinematic = true;
    body.use_gravity = false;
    return block;
}

void build_goals(Scene& scene) {
    platform::Material& paint = material(scene, "Goal", colours::pink);
    paint.properties().emission = platform::Color::rgb(90, 20, 60);
    for (const GoalRow& row : kGoals) {
        GameObject& goal = scene.create(row.name);
        goal.transform().set_local_position(row.position);
        goal.add_component<platform::MeshRenderer>(MeshShape::Capsule, &paint, Vec3{0.6f, 1.4f, 0.6f},
                                                   Vec3{0, 0.7f, 0});
        goal.add_component<platform::Collider>(ColliderShape::Capsule, Vec3{0.3f, 1.4f, 0}, false, Vec3{0, 0.7f, 0});
        goal.set_tag(kGoalTag);
    }
}

}  // namespace

void build_level_map_scene(Scene& scene) {
    platform::Material& sky = material(scene, "Sky", colours::sky);
    scene.render_settings().skybox = &sky;
    camera(scene, "Main Camera", {2, 9, -6}, {2, 0, 2});
    GameObject* holder = nullptr;
    add_corner_music(add_script_holder(scene, holder));
    platform::Material& grass = material(scene, "Grass", colours::grass);
    grass.properties().texture = platform::TextureKind::Checker;
    solid(scene, nullptr, "Ground", MeshShape::Plane, grass, {16, 1, 16}, {0, -0.01f, 0});
    Cube_Movement& walker = build_block(scene).add_component<Cube_Movement>();
    build_goals(scene);
    Scene_Link& link = scene.create("Scene_Link").add_component<Scene_Link>();

    GameObject& ui = canvas(scene, "Level_Map_Canvas");
    // The title names the keys on a keyboard and the pad on a touch screen.
    Controls_Hint& hint = scene.create("Controls_Hint").add_component<Controls_Hint>();
    hint.keys_text = "Walk the block to a goal: W A S D";
    hint.touch_text = "Tap the buttons to walk to a goal";
    hint.Hint = text(scene, ui, "Title", {460, 110, 1000, 120}, hint.keys_text, 60.0f, colours::white);
    Touch_Keys& keys = scene.create("Touch_Keys").add_component<Touch_Keys>();
    for (const PadKey& pad : kPad) {
        const platform::Key key = pad.key;
        platform::Button& b = button(scene, ui, pad.name, pad.rect, pad.label, colours::orange);
        b.picture = pad.picture;
        b.add_listener([&keys, key] { keys.Tap(key); });
    }
    button(scene, ui, "load_Next_Leve", {760, 900, 400, 160}, "Next", colours::green).add_listener([&walker] {
        walker.load_Next_Leve();
    });
    back_button(scene, ui, std::string("Open") + SceneNames::SuperMain, {60, 880, 300, 160}, "Back", colours::red)
        .add_listener([&link] { link.Open(SceneNames::SuperMain); });
    constexpr ButtonPicture kPictures[] = {{"load_Next_Leve", platform::ImageKind::Next},
                                           {"OpenSuperMain", platform::ImageKind::Back}};
    picture_buttons(scene, kPictures);
}
