// Level selection: ten level buttons with their locks and a loading screen.
// Ads hang on: "Level_Selection_Canvas" (the screen's banner) and
// "Loading_Image" (a banner while loading).
#include <array>

#include "frontend/Level_Selection_Script.h"
#include "frontend/Level_Stars.h"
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

// Under each button the best stars won there; over the first level not won
// yet a tag that says it comes next.
void build_level_record(Scene& scene, GameObject& button_obj, Level_Stars& record) {
    for (std::size_t s = 0; s < Level_Stars::kStarsPerLevel; ++s) {
        const platform::Rect at{20.0f + 72.0f * static_cast<float>(s), 258, 66, 66};
        image(scene, button_obj, "Star_Slot" + std::to_string(s), at, Color::rgb(255, 255, 255, 0.45f)).kind =
            platform::ImageKind::Star;
        platform::Image& won = image(scene, button_obj, "Won_Star" + std::to_string(s), at, colours::yellow);
        won.kind = platform::ImageKind::Star;
        record.Won_Stars.push_back(&won.game_object());
    }
    GameObject& mark = panel(scene, button_obj, "Next_Mark", {30, -44, 190, 64}, colours::yellow).game_object();
    mark.get_component<platform::Panel>()->corner_radius = 30.0f;
    text(scene, mark, "Text", {0, 0, 190, 64}, "Next!", 44.0f, Color::rgb(120, 40, 20));
    mark.set_active(false);
    record.Next_Marks.push_back(&mark);
    record.Level_Buttons.push_back(&button_obj);
}

void build_level_buttons(Scene& scene, GameObject& ui, Level_Selection_Script& levels, Level_Stars& record) {
    for (std::size_t i = 0; i < Level_Selection_Script::kLevels; ++i) {
        const std::int32_t level = static_cast<std::int32_t>(i) + 1;
        const float x = 230.0f + static_cast<float>(i % 5) * 300.0f;
        const float y = 250.0f + static_cast<float>(i / 5) * 370.0f;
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
        build_level_record(scene, b.game_object(), record);
    }
}

}  // namespace

void build_level_selection_scene(Scene& scene) {
    scene.create("Main Camera").add_component<platform::Camera>();
    GameObject* holder = nullptr;
    add_script_holder(scene, holder);
    Level_Selection_Script& levels = scene.create("Level_Selection_Script").add_component<Level_Selection_Script>();
    Level_Stars& record = scene.create("Level_Stars").add_component<Level_Stars>();

    GameObject& ui = canvas(scene, "Level_Selection_Canvas");
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::grass);
    text(scene, ui, "Title", {460, 60, 1000, 150}, "Pick a level", 110.0f, colours::white);
    build_level_buttons(scene, ui, levels, record);

    const LoadingScreen loading = loading_screen(scene, ui, "Getting the park ready...", 80.0f);
    levels.Loading_Bar = loading.bar;
    levels.Loading_Image = loading.screen;
    // Back works in every state, the loading too, so it is drawn over the loading screen.
    platform::Button& back = back_button(scene, ui, "Back_Button_Pressed", {60, 60, 260, 150}, "Back", colours::red);
    back.picture = platform::ImageKind::Back;
    back.add_listener([&levels] { levels.Back_Button_Pressed(); });
}
