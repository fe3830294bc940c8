// The fun corner: the way to the shop, the level map and the prize wheel.
// Ads hang on: "Super_Main_Canvas" (a banner over the corner, and the rate
// and more-games buttons the ads add along its bottom edge).
#include <array>

#include "frontend/Scene_Link.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"

namespace {

struct Door {
    const char* scene;
    const char* label;
    platform::Color color;
    platform::Rect rect;
    platform::ImageKind picture;
};
constexpr std::array<Door, 4> kDoors = {{
    {SceneNames::Shop, "Toy shop", SceneKit::colours::pink, {260, 320, 640, 220}, platform::ImageKind::Gift},
    {SceneNames::Level_Selection, "Level map", SceneKit::colours::green, {1020, 320, 640, 220}, platform::ImageKind::Map},
    {SceneNames::SpinWheel, "Prize wheel", SceneKit::colours::yellow, {260, 620, 640, 220}, platform::ImageKind::Wheel},
    {SceneNames::Main_Menu_IM, "Home", SceneKit::colours::blue, {1020, 620, 640, 220}, platform::ImageKind::Home},
}};

}  // namespace

void build_super_main_scene(platform::Scene& scene) {
    using namespace SceneKit;
    scene.create("Main Camera").add_component<platform::Camera>();
    platform::GameObject* holder = nullptr;
    add_corner_music(add_script_holder(scene, holder));
    Scene_Link& link = scene.create("Scene_Link").add_component<Scene_Link>();
    platform::GameObject& ui = canvas(scene, "Super_Main_Canvas");
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::orange);
    text(scene, ui, "Title", {460, 110, 1000, 160}, "Fun corner", 120.0f, colours::white);
    for (const Door& door : kDoors) {
        const std::string target = door.scene;
        // Home is the corner's way back, which the back key presses too.
        platform::Button& b = target == SceneNames::Main_Menu_IM
                                  ? back_button(scene, ui, "Open" + target, door.rect, door.label, door.color)
                                  : button(scene, ui, "Open" + target, door.rect, door.label, door.color);
        b.picture = door.picture;
        b.add_listener([&link, target] { link.Open(target); });
    }
}
