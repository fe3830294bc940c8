/*
 * Fills a scene with a camera, a script holder and one canvas holding a title and a Back button
 * that loads the main menu.
 */
#include "scenes/PlaceholderScene.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"

void build_placeholder_scene(platform::Scene& scene, const std::string& title) {
    using namespace SceneKit;
    scene.create("Main Camera").add_component<platform::Camera>();
    platform::GameObject* holder = nullptr;
    add_script_holder(scene, holder);
    platform::GameObject& ui = canvas(scene, "Canvas");
    // Made before the title and button, so that it lies under them.
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::purple);
    text(scene, ui, "Title", {460, 200, 1000, 160}, title, 110.0f, colours::white);
    // The listener keeps a reference to the scene, which must therefore outlive the button.
    button(scene, ui, "Back_Pressed", {660, 700, 600, 180}, "Back", colours::orange).add_listener([&scene] {
        scene.engine().scenes().load_scene(SceneNames::Main_Menu_IM);
    });
}
