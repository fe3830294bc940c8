// Level selection: ten level buttons with their locks and a loading screen.
// Ads hang on: "Level_Selection_Canvas" (the selection screen's own
// interstitial and banner) and "Loading_Image" (a banner while loading).
#include <array>

#include "frontend/Level_Selection_Script.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using namespace SceneKit;

constexpr std::array<Color, 5> kRowColours = {colours::pink, colours::orange, colours::green, colours::blue,
                                              colours::purple};
constexpr float kLevelButtonSize = 250.0f;

void build_level_buttons(Scene& scene, GameObject& ui, Level_Selection_Script& levels) {
    for (std::size_t i = 0; i < Level_Selection_Script::kLevels; ++i) {
        const std::int32_t level = static_cast<std::int32_t>(i) + 1;
        const float x = 230.0f + static_cast<float>(i % 5) * 300.0f;
        const float y = 260.0f + static_cast<float>(i / 5) * 320.0f;
        platform::Button& b = button(scene, ui, "Level_Buttons" + std::to_string(i),
                                     {x, y, kLevelButtonSize, kLevelButtonSize}, std::to_string(level),
                                     kRowColours[i % kRowColours.size()]);
        b.add_listener([&levels, level] { levels.LoadLevel(level); });
        // Locks start on; the screen takes off the ones of the open levels.
        platform::Image& lock = image(scene, b.game_object(), "Locks" + std::to_string(i), {150, 150, 90, 90},
                                      colours::dark);
        lock.kind = platform::ImageKind::Lock;
        levels.Level_Buttons.push_back(&b.game_object());
        levels.Locks.push_back(&lock.game_object());
    }
}

}  // namespace

void build_level_selection_scene(Scene& scene) {
    scene.create("Main Camera").add_component<platform::Camera>();
    GameObject* holder = nullptr;
    add_script_holder(scene, holder);
    Level_Selection_Script& levels = scene.create("Level_Selection_Script").add_component<Level_Selection_Script>();

    GameObject& ui = canvas(scene, "Level_Selection_Canvas");
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::grass);
    text(scene, ui, "Title", {460, 90, 1000, 150}, "Pick a level", 110.0f, colours::white);
    build_level_buttons(scene, ui, levels);

    const LoadingScreen loading = loading_screen(scene, ui, "Getting the park ready...", 80.0f);
    levels.Loading_Bar = loading.bar;
    levels.Loading_Image = loading.screen;
    // Back works in every state, the loading too, so it is drawn over the loading screen.
    back_button(scene, ui, "Back_Button_Pressed", {60, 60, 260, 150}, "Back", colours::red).add_listener([&levels] {
        levels.Back_Button_Pressed();
    });
}
