// The park's screens over the 3D view, on the 1920×1080 canvas:
//   Game_Canvas          the walking stick, the button bar with pause, the
//                        rides' get-in and get-out buttons, the swim
//                        countdown and, on the level road, the time left;
//   Car_Controls_Canvas  pedals, the three steering schemes and get-out;
//   Dialog_Canvas        the pause panel, the failed dialogue, the time-up
//                        panel (level road) and the control options panel,
//                        each shown in front of the park: its dimmed
//                        backdrop takes every tap outside it.
#include <string>

#include "gameplay/Buttons_IM.h"
#include "gameplay/Controls_Choose_Script.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/MainScript.h"
#include "gameplay/Tap_Guard.h"
#include "gameplay/Time_Up_Result.h"
#include "gameplay/spinloader.h"
#include "platform/audio/AudioSource.h"
#include "platform/movement/CarControls.h"
#include "platform/movement/HoldButton.h"
#include "platform/movement/SteeringWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using namespace SceneKit;

// Makes a button whose tap calls a method on target, and returns its object so that the caller can
// keep it. The listener holds a reference to target, not a copy, so target must live as long as
// the button. T is deduced from both the object and the method, so the two must name the same
// class.
template <class T>
GameObject& bound(PlayParts& p, GameObject& parent, const std::string& name, Rect rect, const std::string& label,
                  Color color, T& target, void (T::*handler)()) {
    platform::Button& b = button(p.scene, parent, name, rect, label, color);
    b.add_listener([&target, handler] { (target.*handler)(); });
    return b.game_object();
}

}  // namespace

// Restart, home and next level: what every end-of-level panel offers.
void end_of_level_buttons(PlayParts& p, GameObject& panel, Buttons_IM& buttons) {
    // Positions count from the panel's corner. Three buttons of 300 with gaps of 40 and margins of
    // 60 fill a width of 1100, so a panel that uses this row should be that wide.
    bound(p, panel, "Reload_Pressed", {60, 380, 300, 150}, "Restart", colours::orange, buttons,
          &Buttons_IM::Reload_Pressed);
    bound(p, panel, "Home_Pressed", {400, 380, 300, 150}, "Home", colours::blue, buttons, &Buttons_IM::Home_Pressed);
    bound(p, panel, "Nex_Level_Pressed", {740, 380, 300, 150}, "Next level", colours::green, buttons,
          &Buttons_IM::Nex_Level_Pressed);
}

namespace {

void ride_buttons(PlayParts& p, GameObject& ui) {
    Game_Play_IM& gm = *p.gm;
    // Beside the walking child, which the follow camera keeps just below the
    // middle of the screen: the button comes up next to the one it is for.
    const Rect in{1090, 560, 340, 160};
    const Rect out{1520, 720, 340, 160};
    gm.Get_In_Button = bound(p, ui, "Get_In_Button", in, "Drive!", colours::orange, gm, &Game_Play_IM::Get_In_Pressed);
    gm.H_Jhola_In_Button = bound(p, ui, "H_Jhola_In_Button", in, "Ride!", colours::pink, gm,
                                 &Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed);
    gm.H_Jhola_Out_Button = bound(p, ui, "H_Jhola_Out_Button", out, "Get off", colours::red, gm,
                                  &Game_Play_IM::Horizontal_Jhoola_Get_Out_Pressed);
    gm.Peeng_In_Button =
        bound(p, ui, "Peeng_In_Button", in, "Swing!", colours::purple, gm, &Game_Play_IM::Peengh_Jhoola_Ger_In_Pressed);
    gm.Peeng_Out_Button = bound(p, ui, "Peeng_Out_Button", out, "Get off", colours::red, gm,
                                &Game_Play_IM::Peengh_Jhoola_Ger_Out_Pressed);
    gm.Horse_Get_In =
        bound(p, ui, "Horse_Get_In", in, "Gallop!", colours::yellow, gm, &Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed);
    gm.Horse_Out =
        bound(p, ui, "Horse_Out", out, "Get off", colours::red, gm, &Game_Play_IM::Ghoora_Jhoola_Ger_Out_Pressed);
}

// Builds what is on screen while the child walks. The rectangles use the canvas's units with y
// growing downwards, and those inside a panel start from the panel's corner.
void build_game_canvas(PlayParts& p, Buttons_IM& buttons) {
    GameObject& ui = *p.game_canvas;
    GameObject& stick = p.scene.create("Joystick", &ui);
    stick.add_component<platform::Joystick>(Rect{80, 660, 340, 340}, Color::rgb(255, 255, 255, 0.45f));
    p.joystick = &stick;
    // The same object goes to the shared parts and to the game script, so both refer to one stick.
    p.gm->Joystick = &stick;

    // The pause button hangs under this bar, so switching the bar off takes the button with it.
    GameObject& bar = p.scene.create("SmallCanvas", &ui);
    buttons.SmallCanvas = &bar;
    p.pause_button = &bound(p, bar, "pause_Button", {1770, 30, 120, 120}, "II", colours::purple, buttons,
                            &Buttons_IM::Paused_Pressed);
    // bound() returns the object rather than the button, so the component is fetched again to set
    // its role.
    p.pause_button->get_component<platform::Button>()->role = platform::ButtonRole::Pause;
    ride_buttons(p, ui);

    // The panel is centred across the screen: 710 plus half of 500 is 960. The large number gets a
    // text of its own, so it can change without touching the line above it.
    platform::Panel& add = panel(p.scene, ui, "Add_Panel", {710, 260, 500, 320}, colours::dark);
    text(p.scene, add.game_object(), "Well_Done", {20, 20, 460, 90}, "Great swim!", 64.0f, colours::yellow);
    p.appreciation_text = &text(p.scene, add.game_object(), "Appreciation_Text", {150, 120, 200, 180}, "3", 150.0f);
    p.add_panel = &add.game_object();

    // On other levels no clock is made here, so code that uses time_text has to allow for that.
    if (p.level_road) {
        // Below the banner strip at the top of the screen.
        p.time_text = &text(p.scene, ui, "TimeText", {760, 110, 400, 110}, "00 : 00", 80.0f, colours::white);
    }
}

// Builds the pedals and all three steering schemes at once, each scheme under a group object of
// its own. The schemes share the lower left corner, so only one group should show at a time. The
// canvas number 2 lies between the game canvas at 1 and the dialogues at 5.
void build_car_controls(PlayParts& p) {
    GameObject& canvas_root = canvas(p.scene, "Car_Controls_Canvas", 2);
    auto& controls = canvas_root.add_component<platform::CarControls>();
    controls.scheme_key = "chooser";  // the options panel's choice steers the car
    GameObject& tilt = p.scene.create("Tilt_Controls", &canvas_root);
    // Where the device cannot be tilted (a desktop), the strip steers: drag it left and right.
    text(p.scene, tilt, "Tilt_Hint", {60, 700, 700, 80}, "Tilt, or drag left and right", 48.0f);
    platform::SteeringWheel& pad =
        p.scene.create("Tilt_Pad", &tilt).add_component<platform::SteeringWheel>(Rect{60, 800, 700, 200}, colours::orange);
    // The same component serves as the round wheel and as this strip; the grip makes the
    // difference.
    pad.grip = platform::SteeringWheel::Grip::Slide;
    controls.tilt_pad = &pad;
    GameObject& wheel = p.scene.create("Wheel_Controls", &canvas_root);
    controls.wheel = &p.scene.create("Steering_Wheel", &wheel)
                          .add_component<platform::SteeringWheel>(Rect{80, 620, 380, 380}, colours::dark);
    // Two held buttons with 40 between them, in the same corner as the strip and the wheel.
    GameObject& steer = p.scene.create("Button_Controls", &canvas_root);
    controls.left_button = &p.scene.create("Left_Button", &steer)
                                .add_component<platform::HoldButton>(Rect{60, 800, 200, 200}, colours::blue);
    controls.right_button = &p.scene.create("Right_Button", &steer)
                                 .add_component<platform::HoldButton>(Rect{300, 800, 200, 200}, colours::blue);
    controls.left_button->arrow = platform::HoldButton::Arrow::Left;
    controls.right_button->arrow = platform::HoldButton::Arrow::Right;
    // These three references let the controls show one scheme and hide the others as whole groups.
    controls.tilt_group = &tilt;
    controls.wheel_group = &wheel;
    controls.buttons_group = &steer;
    // The pedals hang on the canvas itself, outside the three groups, so they stay whichever
    // scheme is chosen. Both end at y = 1000, and 40 separates them.
    controls.accelerate_button = &p.scene.create("Accelerate_Button", &canvas_root)
                                      .add_component<platform::HoldButton>(Rect{1640, 760, 220, 240}, colours::green);
    controls.brake_button = &p.scene.create("Brake_Button", &canvas_root)
                                 .add_component<platform::HoldButton>(Rect{1380, 800, 220, 200}, colours::red);
    controls.accelerate_button->arrow = platform::HoldButton::Arrow::Up;
    controls.brake_button->arrow = platform::HoldButton::Arrow::Down;
    // Getting out goes to the game script, which also handles getting in.
    bound(p, canvas_root, "Exit_Button_Pressed", {40, 40, 300, 130}, "Get out", colours::orange, *p.gm,
          &Game_Play_IM::Exit_Button_Pressed);
    // Starts hidden, since the child begins on foot. Switching off the root takes the pedals and
    // every scheme with it.
    canvas_root.set_active(false);
    p.car_controls_canvas = &canvas_root;
    p.car_controls = &controls;
    p.gm->Car_Controls_Canvas = &canvas_root;
}

void build_pause_panel(PlayParts& p, GameObject& dialogs, Buttons_IM& buttons, Controls_Choose_Script& chooser) {
    platform::Panel& pause = modal_panel(p.scene, dialogs, "Pause_Panel", {360, 140, 1200, 800}, colours::card);
    GameObject& obj = pause.game_object();
    text(p.scene, obj, "Title", {300, 30, 600, 120}, "Paused", 96.0f, colours::yellow);
    buttons.Resume = back_role(
        bound(p, obj, "Resume", {450, 190, 300, 160}, "Play", colours::green, buttons, &Buttons_IM::Resume_Pressed));
    bound(p, obj, "Reload_Pressed", {100, 400, 300, 140}, "Restart", colours::orange, buttons,
          &Buttons_IM::Reload_Pressed);
    bound(p, obj, "Home_Pressed", {450, 400, 300, 140}, "Home", colours::blue, buttons, &Buttons_IM::Home_Pressed);
    bound(p, obj, "Options_Pressed", {800, 400, 300, 140}, "Controls", colours::purple, chooser,
          &Controls_Choose_Script::Options_Pressed);
    // No more-games button: the park's one opens an empty address, that is nothing.
    spinloader& spin = obj.add_component<spinloader>();
    bound(p, obj, "loadspin", {275, 590, 300, 140}, "Prize wheel", colours::yellow, spin, &spinloader::loadspin);
    bound(p, obj, "Quit_Pressed", {625, 590, 300, 140}, "Quit", colours::red, buttons, &Buttons_IM::Quit_Pressed);
    buttons.Pause_Panel = &obj;
    p.pause_panel = &obj;
}

void build_options_panel(PlayParts& p, GameObject& dialogs, Controls_Choose_Script& chooser) {
    platform::Panel& options =
        modal_panel(p.scene, dialogs, "Option_Chooser_Panel", {460, 190, 1000, 700}, colours::card);
    GameObject& obj = options.game_object();
    using C = Controls_Choose_Script;
    text(p.scene, obj, "Title", {100, 30, 800, 110}, "How do you drive?", 72.0f, colours::yellow);
    GameObject& frame = choice_frame(p.scene, obj);
    GameObject& tilt =
        bound(p, obj, "tilt_Controls", {40, 200, 290, 200}, "Tilt", colours::orange, chooser, &C::tilt_Controls);
    GameObject& wheel = bound(p, obj, "Steering_Controls", {355, 200, 290, 200}, "Wheel", colours::blue, chooser,
                              &C::Steering_Controls);
    GameObject& keys = bound(p, obj, "Buttons_Controls", {670, 200, 290, 200}, "Buttons", colours::green, chooser,
                             &C::Buttons_Controls);
    // The chooser's arrows do nothing, so they are not offered.
    back_role(bound(p, obj, "Ok_Pressed", {350, 470, 300, 160}, "OK", colours::green, chooser, &C::Ok_Pressed));
    // The scheme the car follows: the stored one, the car's default before any.
    platform::CarControls* controls = p.car_controls;
    choice_mark(p.scene, obj, frame, [controls] { return static_cast<std::int32_t>(controls->chosen_scheme()); },
                {{1, &tilt}, {2, &wheel}, {3, &keys}});
    obj.set_active(false);
    chooser.Option_Chooser_Panel = &obj;
}

// The time-up panel: its title, the missions' pictures (added with the
// missions, between the title and the count), how many were done and a kind
// line under the buttons, and its soft sound, heard over the silenced park.
void build_time_up_panel(PlayParts& p, GameObject& dialogs, Buttons_IM& buttons) {
    platform::Panel& up = modal_panel(p.scene, dialogs, "Time_Up", {410, 190, 1100, 650}, colours::card);
    GameObject& obj = up.game_object();
    text(p.scene, obj, "Title", {150, 18, 800, 120}, "Time is up!", 88.0f, colours::yellow);
    auto& result = obj.add_component<Time_Up_Result>();
    result.Count_Text = text(p.scene, obj, "Done_Count", {250, 268, 600, 90}, "", 60.0f, colours::white);
    end_of_level_buttons(p, obj, buttons);
    result.Kind_Line = text(p.scene, obj, "Kind_Line", {60, 548, 980, 80}, "", 50.0f, colours::chosen);
    auto& sound = p.scene.create("Time_Up_Sound", &obj).add_component<platform::AudioSource>();
    sound.heard_when_muted = true;
    result.Soft_Sound = sound;
    p.time_up = &obj;
}

void build_dialogs(PlayParts& p, Buttons_IM& buttons, Controls_Choose_Script& chooser) {
    GameObject& dialogs = canvas(p.scene, "Dialog_Canvas", 5);
    build_pause_panel(p, dialogs, buttons, chooser);

    platform::Panel& failed = modal_panel(p.scene, dialogs, "Fail_Dialogue", {410, 190, 1100, 650}, colours::card);
    text(p.scene, failed.game_object(), "Title", {150, 60, 800, 150}, "Oops! Level failed", 88.0f, colours::red);
    text(p.scene, failed.game_object(), "Hint", {150, 220, 800, 90}, "Stay inside the park!", 56.0f);
    end_of_level_buttons(p, failed.game_object(), buttons);
    failed.game_object().set_active(false);
    p.fail_dialogue = &failed.game_object();

    if (p.level_road) build_time_up_panel(p, dialogs, buttons);
    build_options_panel(p, dialogs, chooser);
}

// Ride buttons hidden while their ride is in use, pause out of reach over a result.
void add_tap_guard(PlayParts& p) {
    // Runs after the dialogues are built, because it copies their pointers now and would not
    // notice one set later.
    Tap_Guard& guard = p.game_canvas->add_component<Tap_Guard>();
    guard.Controller = p.gm;
    guard.Pause_Button = p.pause_button;
    guard.Results.push_back(p.fail_dialogue);
    // The test keeps a null out of the list on levels without a time limit.
    if (p.time_up != nullptr) guard.Results.push_back(p.time_up);
}

}  // namespace

// Builds the three canvases in an order that matters, since later steps read pointers that earlier
// ones store in p. The game script p.gm and the level_road flag must be set before the call.
void build_play_ui(PlayParts& p) {
    p.game_canvas = &canvas(p.scene, "Game_Canvas", 1);
    // Both scripts live on the game canvas and not on the panels they control, so hiding a panel
    // does not switch off the script that has to show it again.
    auto& buttons = p.game_canvas->add_component<Buttons_IM>();
    auto& chooser = p.game_canvas->add_component<Controls_Choose_Script>();
    build_game_canvas(p, buttons);
    build_car_controls(p);
    // Can be set only now, once build_car_controls has made the canvas.
    buttons.Car_Controls_Canvas = p.car_controls_canvas;
    // Comes after the car controls because the options panel reads p.car_controls while it is
    // being built.
    build_dialogs(p, buttons, chooser);
    add_tap_guard(p);
}
