// The main menu. Ads hang on: "MainMenu" (the menu's own banner),
// "privacy_policy_Panel" (no banner while it shows), "Exit_Panel" and its
// "Native_Ad_Panel" (a native ad inside the exit question), "Quality_Panel"
// and "Sound_Panel" (panels shown over the screen), "Ad_Icon" (an icon spot).
// The rate and more-games buttons call the ads facade themselves.
#include "scenes/MainMenuScene.h"

#include <array>
#include <cstdint>

#include "audio/AudioIM.h"
#include "frontend/Main_Menu_IM.h"
#include "frontend/SceneLoader.h"
#include "frontend/Scene_Link.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Scene;
using namespace SceneKit;

using Handler = void (Main_Menu_IM::*)();

// Pop-up panels are opaque, so that nothing under them shows through.
constexpr Color kPopup = Color::rgb(50, 45, 90);

struct QualityRow {
    const char* handler;
    const char* label;
    Handler call;
    Color color;
};
constexpr std::array<QualityRow, 6> kQualityRows = {{
    {"Worst", "Worst", &Main_Menu_IM::Worst, colours::red},
    {"Low", "Low", &Main_Menu_IM::Low, colours::orange},
    {"Average", "Average", &Main_Menu_IM::Average, colours::yellow},
    {"Good", "Good", &Main_Menu_IM::Good, colours::green},
    {"Beautiful", "Beautiful", &Main_Menu_IM::Beautiful, colours::blue},
    {"Fantastic", "Fantastic", &Main_Menu_IM::Fantastic, colours::purple},
}};

// The play modes the park knows: 1 sunny, 2 snow, 3 night.
struct ModeRow {
    std::int32_t mode;
    const char* label;
    Color color;
};
constexpr std::array<ModeRow, 3> kModes = {{
    {1, "Sunny day", colours::yellow},
    {2, "Snow", colours::sky},
    {3, "Night", colours::purple},
}};

void bind(platform::Button& button, Main_Menu_IM& menu, Handler handler) {
    button.add_listener([&menu, handler] { (menu.*handler)(); });
}

GameObject& menu_button(Scene& scene, GameObject& parent, const char* name, Rect rect, const char* label,
                        Color color, Main_Menu_IM& menu, Handler handler) {
    platform::Button& b = button(scene, parent, name, rect, label, color);
    bind(b, menu, handler);
    return b.game_object();
}

void build_quality_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    platform::Panel& p = panel(scene, ui, "Quality_Panel", {380, 140, 720, 800}, kPopup);
    p.set_opacity(0.0f);
    GameObject& obj = p.game_object();
    text(scene, obj, "Title", {60, 30, 600, 100}, "Picture", 72.0f);
    for (std::size_t i = 0; i < kQualityRows.size(); ++i) {
        const QualityRow& row = kQualityRows[i];
        const float x = 30.0f + static_cast<float>(i % 3) * 225.0f;
        const float y = 170.0f + static_cast<float>(i / 3) * 200.0f;
        menu_button(scene, obj, row.handler, {x, y, 210, 170}, row.label, row.color, menu, row.call);
    }
    menu_button(scene, obj, "Ok_Pressed", {180, 590, 360, 160}, "OK", colours::green, menu, &Main_Menu_IM::Ok_Pressed);
    menu.Quality_Panel = obj;
}

void build_sound_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    // Beside the quality panel, so that both can be open at once.
    platform::Panel& p = panel(scene, ui, "Sound_Panel", {1120, 240, 420, 600}, kPopup);
    p.set_opacity(0.0f);
    GameObject& obj = p.game_object();
    text(scene, obj, "Title", {30, 30, 360, 100}, "Sound", 72.0f);
    menu_button(scene, obj, "Sound_On", {25, 170, 175, 180}, "On", colours::green, menu, &Main_Menu_IM::Sound_On);
    menu_button(scene, obj, "Sound_Off", {220, 170, 175, 180}, "Off", colours::red, menu, &Main_Menu_IM::Sound_Off);
    menu_button(scene, obj, "Ok_Pressed", {60, 400, 300, 160}, "OK", colours::blue, menu, &Main_Menu_IM::Ok_Pressed);
    menu.Sound_Panel = obj;
}

void build_mode_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    GameObject& modes = panel(scene, ui, "ModeSelection", {520, 280, 980, 580}, kPopup).game_object();
    text(scene, modes, "Title", {90, 20, 800, 110}, "Choose your day", 72.0f);
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const ModeRow& row = kModes[i];
        const std::int32_t mode = row.mode;
        const float x = 40.0f + static_cast<float>(i) * 310.0f;
        button(scene, modes, "Level_Selection_Scene" + std::to_string(mode), {x, 160, 280, 220}, row.label, row.color)
            .add_listener([&menu, mode] { menu.Level_Selection_Scene(mode); });
    }
    menu_button(scene, modes, "Backbtn", {340, 420, 300, 130}, "Back", colours::orange, menu, &Main_Menu_IM::Backbtn)
        .get_component<platform::Button>()
        ->role = platform::ButtonRole::Back;
    modes.set_active(false);
    menu.ModeSelection = modes;
}

void build_privacy_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    GameObject& privacy = panel(scene, ui, "privacy_policy_Panel", {360, 140, 1200, 800}, colours::white).game_object();
    text(scene, privacy, "Title", {100, 30, 1000, 100}, "Privacy", 72.0f, colours::blue);
    text(scene, privacy, "Body", {80, 160, 1040, 420},
         "funpark keeps your settings and progress on this device only. "
         "It counts which buttons are pressed to make the park better, "
         "and it shows ads from our partners.",
         44.0f, Color::rgb(40, 40, 70));
    menu_button(scene, privacy, "Cross_Pressed", {400, 600, 400, 160}, "Close", colours::red, menu,
                &Main_Menu_IM::Cross_Pressed);
    privacy.set_active(false);
    menu.privacy_policy_Panel = privacy;
}

void build_exit_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    GameObject& exit = panel(scene, ui, "Exit_Panel", {460, 140, 1000, 800}, kPopup).game_object();
    text(scene, exit, "Title", {100, 30, 800, 110}, "Leave the park?", 80.0f);
    panel(scene, exit, "Native_Ad_Panel", {100, 160, 800, 330}, colours::white);
    menu_button(scene, exit, "Yes_Pressed", {100, 560, 360, 180}, "Yes", colours::red, menu, &Main_Menu_IM::Yes_Pressed);
    menu.No_Button = menu_button(scene, exit, "No_Button", {540, 560, 360, 180}, "No", colours::green, menu,
                                 &Main_Menu_IM::No_Pressed);
    menu.Exit_Panel = exit;
}

}  // namespace

void build_main_menu_scene(Scene& scene) {
    scene.create("Main Camera").add_component<platform::Camera>();
    GameObject* holder = nullptr;
    add_script_holder(scene, holder);
    Main_Menu_IM& menu = scene.create("Main_Menu_IM").add_component<Main_Menu_IM>();
    SceneLoader& loader = scene.create("Scene_Loader").add_component<SceneLoader>();
    Scene_Link& link = scene.create("Scene_Link").add_component<Scene_Link>();

    GameObject& ui = canvas(scene, "Main_Menu_Canvas");
    panel(scene, ui, "Background", {0, 0, 1920, 1080}, colours::sky);

    // The title and the ways to the other corners of the park; play hides it
    // while the mode panel shows.
    GameObject& main = panel(scene, ui, "MainMenu", {0, 0, 1920, 1080}, {0, 0, 0, 0}).game_object();
    text(scene, main, "Title", {520, 300, 980, 160}, "funpark", 150.0f, colours::white);
    button(scene, main, "LoadScene3", {660, 500, 600, 150}, "Levels", colours::pink).add_listener([&loader] {
        loader.LoadScene3();
    });
    button(scene, main, std::string("Open") + SceneNames::SuperMain, {660, 680, 600, 150}, "Fun corner",
           colours::orange)
        .add_listener([&link] { link.Open(SceneNames::SuperMain); });
    image(scene, main, "Ad_Icon", {1720, 900, 160, 160}, colours::white).kind = platform::ImageKind::Icon;
    menu.MainMenu = main;

    build_mode_panel(scene, ui, menu);

    // A widget's local position offsets it in canvas units, y down. Where
    // the play handler slides them these buttons stay on screen, for the way
    // back from the mode panel: Play from under the banner to the bottom,
    // Rate and Privacy to the left, More games up a little.
    menu.Play_Button = menu_button(scene, ui, "Play_Button", {560, 0, 460, 160}, "Play", colours::green, menu,
                                   &Main_Menu_IM::Play_Button_Pressed);
    menu.Play_Button->transform().set_local_position({0, 120, 0});
    menu.Rate_Us_Button = menu_button(scene, ui, "Rate_Us_Button", {1560, 120, 300, 150}, "Rate us", colours::yellow,
                                      menu, &Main_Menu_IM::Rate_Us_Pressed);
    menu.More_Game_Button = menu_button(scene, ui, "More_Game_Button", {1560, 480, 300, 150}, "More games",
                                        colours::pink, menu, &Main_Menu_IM::More_Games_Pressed);
    menu.Privacy_Button = menu_button(scene, ui, "Privacy_Button", {1100, 900, 300, 150}, "Privacy", colours::blue,
                                      menu, &Main_Menu_IM::Privacy_Policy_Pressed);
    menu.Quality_Button = menu_button(scene, ui, "Quality_Button", {60, 300, 300, 150}, "Quality", colours::purple,
                                      menu, &Main_Menu_IM::Quality_Button_Pressed);
    menu.Sound_Button = menu_button(scene, ui, "Sound_Button", {60, 480, 300, 150}, "Sound", colours::orange, menu,
                                    &Main_Menu_IM::Sound_Button_Pressed);
    menu.Quit_Button = menu_button(scene, ui, "Quit_Button", {60, 660, 300, 150}, "Exit", colours::red, menu,
                                   &Main_Menu_IM::Exit_Panel_Pressed);

    build_quality_panel(scene, ui, menu);
    build_sound_panel(scene, ui, menu);
    build_privacy_panel(scene, ui, menu);
    build_exit_panel(scene, ui, menu);
}
