#include "scenes/MainMenuScene.h"

#include "audio/AudioIM.h"
#include "frontend/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "scenes/SceneKit.h"

void build_main_menu_scene(platform::Scene& scene) {
    using namespace SceneKit;
    scene.create("Main Camera").add_component<platform::Camera>();
    platform::GameObject* holder = nullptr;
    add_script_holder(scene, holder);
    platform::GameObject& ui = canvas(scene, "Main_Menu_Canvas");
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::sky);
    text(scene, ui, "Title", {460, 80, 1000, 160}, "funpark", 140.0f, colours::white);
    SceneLoader& loader = scene.create("Scene_Loader").add_component<SceneLoader>();
    button(scene, ui, "LoadScene2", {560, 420, 800, 180}, "Play", colours::green)
        .add_listener([&loader] { loader.LoadScene2(); });
}
