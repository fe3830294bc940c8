// The main menu. Ads hang on: "MainMenu" (the menu's own banner), the
// panels shown in front ("ModeSelection", "privacy_policy_Panel",
// "Quality_Panel", "Sound_Panel", "Exit_Panel": no banner while one is up),
// "Native_Ad_Panel" (a native ad inside the exit question) and "Ad_Icon"
// (an icon spot). The rate and more-games buttons call the ads facade
// themselves; the address they open waits for a grown-up's answer.
//
// The layout has two states, because play slides four buttons and they stay
// where they went (also after the way back from the mode panel):
//
//   before play                          after play
//   .          funpark        Rate       Rate       funpark        .
//   Quality     [Play]        More       Quality                   More
//   Sound       Levels        (icon)     Sound      Levels         (icon)
//   Exit        Fun corner    .          Exit       Fun corner     .
//   . (grown-ups)             Privacy    Privacy (grown-ups) [Play]  .
//
// The side buttons sit 210 units apart, so that the quit, quality and sound
// buttons, which pulse to 1.4 times their size once play is pressed, never
// touch each other, the mode panel or the buttons beside them.
#include "scenes/MainMenuScene.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "audio/AudioIM.h"
#include "frontend/Main_Menu_IM.h"
#include "frontend/Pointing_Hand.h"
#include "frontend/SceneLoader.h"
#include "frontend/Scene_Link.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "state/SceneNames.h"
#include "state/Singleton_Cls.h"
#include "state/StoredKeys.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::Scene;
using namespace SceneKit;

using Handler = void (Main_Menu_IM::*)();
using platform::ImageKind;

// Pop-up panels are opaque, so that nothing under them shows through.
constexpr Color kPopup = Color::rgb(50, 45, 90);

// The side columns and their rows (see the layout above).
constexpr float kLeftX = 100.0f;
constexpr float kRightX = 1540.0f;
constexpr float kSideW = 280.0f;
constexpr float kSideH = 130.0f;
constexpr float kRow1 = 105.0f;
constexpr float kRow2 = 315.0f;
constexpr float kRow3 = 525.0f;
constexpr float kRow4 = 735.0f;
constexpr float kBottomRow = 925.0f;
constexpr Rect kGrownUpsButton{392, 950, 236, 90};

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
    ImageKind picture;
};
constexpr std::array<ModeRow, 3> kModes = {{
    {1, "Sunny day", colours::yellow, ImageKind::Sun},
    {2, "Snow", colours::sky, ImageKind::Snow},
    {3, "Night", colours::purple, ImageKind::Moon},
}};

// What each button shows beside its word.
constexpr ButtonPicture kPictures[] = {
    {"Play_Button", ImageKind::Play},         {"LoadScene3", ImageKind::Levels},
    {"OpenSuperMain", ImageKind::FunCorner},  {"Quality_Button", ImageKind::Quality},
    {"Sound_Button", ImageKind::Sound},       {"Quit_Button", ImageKind::GetOff},
    {"Rate_Us_Button", ImageKind::Star},      {"More_Game_Button", ImageKind::Apps},
    {"Privacy_Button", ImageKind::Lock},      {"Backbtn", ImageKind::Back},
    {"Ok_Pressed", ImageKind::Tick},          {"Sound_On", ImageKind::Sound},
    {"Sound_Off", ImageKind::SoundOff},       {"Cross_Pressed", ImageKind::Cross},
    {"Yes_Pressed", ImageKind::Tick},         {"No_Button", ImageKind::Cross},
    {"Grown_Ups_Pressed", ImageKind::Lock},
};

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
    platform::Panel& p = modal_panel(scene, ui, "Quality_Panel", {600, 140, 720, 800}, kPopup);
    p.set_opacity(0.0f);
    GameObject& obj = p.game_object();
    text(scene, obj, "Title", {60, 30, 600, 100}, "Picture", 72.0f);
    GameObject& frame = choice_frame(scene, obj);
    std::vector<Choice_Mark::Choice> choices;
    for (std::size_t i = 0; i < kQualityRows.size(); ++i) {
        const QualityRow& row = kQualityRows[i];
        const float x = 30.0f + static_cast<float>(i % 3) * 230.0f;
        const float y = 170.0f + static_cast<float>(i / 3) * 200.0f;
        choices.push_back({static_cast<std::int32_t>(i),
                           &menu_button(scene, obj, row.handler, {x, y, 200, 170}, row.label, row.color, menu,
                                        row.call)});
    }
    back_role(menu_button(scene, obj, "Ok_Pressed", {180, 590, 360, 160}, "OK", colours::green, menu,
                          &Main_Menu_IM::Ok_Pressed));
    // The level in force is the one the menu holds until it is stored.
    choice_mark(scene, obj, frame, [] { return Singleton_Cls::Instance()->quality_Integer; }, std::move(choices));
    menu.Quality_Panel = obj;
}

void build_sound_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    platform::Panel& p = modal_panel(scene, ui, "Sound_Panel", {740, 240, 440, 600}, kPopup);
    p.set_opacity(0.0f);
    GameObject& obj = p.game_object();
    text(scene, obj, "Title", {40, 30, 360, 100}, "Sound", 72.0f);
    GameObject& frame = choice_frame(scene, obj);
    GameObject& on = menu_button(scene, obj, "Sound_On", {30, 170, 175, 180}, "On", colours::green, menu,
                                 &Main_Menu_IM::Sound_On);
    GameObject& off = menu_button(scene, obj, "Sound_Off", {235, 170, 175, 180}, "Off", colours::red, menu,
                                  &Main_Menu_IM::Sound_Off);
    back_role(
        menu_button(scene, obj, "Ok_Pressed", {70, 400, 300, 160}, "OK", colours::blue, menu, &Main_Menu_IM::Ok_Pressed));
    choice_mark(scene, obj, frame, [] { return Singleton_Cls::Instance()->Sound_Mode; }, {{0, &on}, {1, &off}});
    menu.Sound_Panel = obj;
}

// The day buttons, in the order of the modes.
std::vector<platform::Button*> build_mode_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    // Between the side columns, above where play comes to rest.
    GameObject& modes = modal_panel(scene, ui, "ModeSelection", {470, 120, 980, 700}, kPopup).game_object();
    text(scene, modes, "Title", {90, 30, 800, 110}, "Choose your day", 72.0f);
    std::vector<platform::Button*> days;
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const ModeRow& row = kModes[i];
        const std::int32_t mode = row.mode;
        const float x = 40.0f + static_cast<float>(i) * 310.0f;
        platform::Button& b =
            button(scene, modes, "Level_Selection_Scene" + std::to_string(mode), {x, 180, 280, 250}, row.label, row.color);
        b.picture = row.picture;
        b.add_listener([&menu, mode] { menu.Level_Selection_Scene(mode); });
        days.push_back(&b);
    }
    back_role(menu_button(scene, modes, "Backbtn", {340, 510, 300, 140}, "Back", colours::orange, menu,
                          &Main_Menu_IM::Backbtn));
    modes.set_active(false);
    menu.ModeSelection = modes;
    return days;
}

void build_privacy_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    GameObject& privacy =
        modal_panel(scene, ui, "privacy_policy_Panel", {400, 140, 1120, 800}, colours::white).game_object();
    text(scene, privacy, "Title", {60, 30, 1000, 100}, "Privacy", 72.0f, colours::blue);
    text(scene, privacy, "Body", {60, 160, 1000, 420},
         "funpark keeps your settings and progress on this device only. "
         "It counts which buttons are pressed, on this device too, to make the park better. "
         "Its ads are the park's own and nothing is sent anywhere. "
         "Nothing opens outside the game without a grown-up.",
         44.0f, Color::rgb(40, 40, 70));
    back_role(menu_button(scene, privacy, "Cross_Pressed", {360, 600, 400, 160}, "Close", colours::red, menu,
                          &Main_Menu_IM::Cross_Pressed));
    privacy.set_active(false);
    menu.privacy_policy_Panel = privacy;
}

void build_exit_panel(Scene& scene, GameObject& ui, Main_Menu_IM& menu) {
    GameObject& exit = modal_panel(scene, ui, "Exit_Panel", {460, 140, 1000, 800}, kPopup).game_object();
    text(scene, exit, "Title", {100, 30, 800, 110}, "Leave the park?", 80.0f);
    panel(scene, exit, "Native_Ad_Panel", {100, 160, 800, 330}, colours::white);
    menu_button(scene, exit, "Yes_Pressed", {100, 560, 360, 180}, "Yes", colours::red, menu, &Main_Menu_IM::Yes_Pressed);
    menu.No_Button = back_role(menu_button(scene, exit, "No_Button", {540, 560, 360, 180}, "No", colours::green,
                                           menu, &Main_Menu_IM::No_Pressed));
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
    text(scene, main, "Title", {560, 70, 800, 170}, "funpark", 150.0f, colours::white);
    button(scene, main, "LoadScene3", {660, 530, 600, 130}, "Levels", colours::pink).add_listener([&loader] {
        loader.LoadScene3();
    });
    button(scene, main, std::string("Open") + SceneNames::SuperMain, {660, 700, 600, 130}, "Fun corner",
           colours::orange)
        .add_listener([&link] { link.Open(SceneNames::SuperMain); });
    // Clear: only the house icon put on it is seen.
    image(scene, main, "Ad_Icon", {1600, 510, 160, 160}, colours::clear);
    menu.MainMenu = main;

    // A widget's local position offsets it in canvas units, y down; the
    // slides of play move the local position, so each slid button's start
    // is an offset from where it is laid out.
    menu.Play_Button = menu_button(scene, ui, "Play_Button", {730, 0, 460, 160}, "Play", colours::green, menu,
                                   &Main_Menu_IM::Play_Button_Pressed);
    menu.Play_Button->transform().set_local_position({0, 290, 0});
    menu.Rate_Us_Button = menu_button(scene, ui, "Rate_Us_Button", {1461, kRow1, kSideW, kSideH}, "Rate us",
                                      colours::yellow, menu, &Main_Menu_IM::Rate_Us_Pressed);
    menu.Rate_Us_Button->transform().set_local_position({kRightX - 1461, 0, 0});
    menu.More_Game_Button = menu_button(scene, ui, "More_Game_Button", {kRightX, kRow2, kSideW, kSideH},
                                        "More games", colours::pink, menu, &Main_Menu_IM::More_Games_Pressed);
    menu.Privacy_Button = menu_button(scene, ui, "Privacy_Button", {1100, kBottomRow, kSideW, kSideH}, "Privacy",
                                      colours::blue, menu, &Main_Menu_IM::Privacy_Policy_Pressed);
    menu.Privacy_Button->transform().set_local_position({kRightX - 1100, 0, 0});
    menu.Quality_Button = menu_button(scene, ui, "Quality_Button", {kLeftX, kRow2, kSideW, kSideH}, "Quality",
                                      colours::purple, menu, &Main_Menu_IM::Quality_Button_Pressed);
    menu.Sound_Button = menu_button(scene, ui, "Sound_Button", {kLeftX, kRow3, kSideW, kSideH}, "Sound",
                                    colours::orange, menu, &Main_Menu_IM::Sound_Button_Pressed);
    menu.Quit_Button = menu_button(scene, ui, "Quit_Button", {kLeftX, kRow4, kSideW, kSideH}, "Exit", colours::red,
                                   menu, &Main_Menu_IM::Exit_Panel_Pressed);
    // Small and low, between the left column and where play comes to rest
    // (clear of its pulse), so that a child has little reason to press it.
    menu_button(scene, ui, "Grown_Ups_Pressed", kGrownUpsButton, "For grown-ups", colours::dark, menu,
                &Main_Menu_IM::Grown_Ups_Pressed);

    // The panels shown in front come after the buttons, so that they lie on
    // top of them: a button sliding or pulsing behind one is out of reach.
    const std::vector<platform::Button*> days = build_mode_panel(scene, ui, menu);
    build_quality_panel(scene, ui, menu);
    build_sound_panel(scene, ui, menu);
    build_privacy_panel(scene, ui, menu);
    build_exit_panel(scene, ui, menu);
    picture_buttons(scene, kPictures);

    // The first road's first steps: Play, then a day.
    Pointing_Hand& hand = pointing_hand(scene);
    // Play pulses to 1.4 times its size.
    hand_step(hand, StoredKeys::Hand_Play, {menu.Play_Button->get_component<platform::Button>()}, 1.4f);
    hand_step(hand, StoredKeys::Hand_Day, days);
}
