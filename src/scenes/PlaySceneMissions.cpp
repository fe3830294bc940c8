// The park's missions and coins, built last, once the rides, the lift, the
// slides and the screens they watch are there:
//   - "Missions" (tagged "Missions_Holder"): on the level road the chosen
//     level's missions from the table below; in free play one watcher per
//     ride and slide, which pays coins every time within its cap;
//   - the coin counter at the top right, in both;
//   - the level road's checklist at the left (a picture, two or three words
//     and a tick per mission; a tap on a line sends the beacon there), the
//     beacon over the next mission's place with its pointer at the screen's
//     edge, the missions' pictures on the time-up panel, and the "Well
//     done!" panel with its stars, its coins and a look at the next level;
//   - free play's coin pop and the prize wheel's play clock.
#include <array>
#include <string>
#include <vector>

#include "audio/AudioIM.h"
#include "gameplay/Blue_Slide_Script.h"
#include "gameplay/Buttons_IM.h"
#include "gameplay/Coin_Counter.h"
#include "gameplay/Edge_Pointer.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/MainScript.h"
#include "gameplay/Mission.h"
#include "gameplay/Mission_Beacon.h"
#include "gameplay/Mission_Board.h"
#include "gameplay/Ride_Rewards.h"
#include "gameplay/Spin_Wheel_Clock.h"
#include "gameplay/Time_Up_Result.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/PlayParts.h"
#include "scenes/SceneKit.h"
#include "state/StaticVariables.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::ImageKind;
using platform::Material;
using platform::MeshShape;
using platform::Rect;
using platform::Vec3;
using namespace SceneKit;

// Every goal a mission can have.
enum class Goal {
    // The order of these values carries no meaning, because look_of searches by value. A new goal
    // needs a row in kGoals and a case in add_mission.
    Horses,
    Swing,          // either swing
    Flying_Swing,   // free play: each swing pays on its own
    Pendulum_Swing,
    Car_Ride,       // free play: a ride in the car
    Slide1,
    Slide2,
    Slide3,
    Swim,
    Lift,
    Visit_Circus,
    Visit_Village,
    Visit_Gate,
    Visit_Wheel,
    Drive_Circus,
    Drive_Village,
    Drive_Gate,
    Drive_Wheel,
};

struct GoalLook {
    Goal goal;
    const char* label;
    ImageKind picture;
    Color tint;
    // Names the mission's object, as in "Mission_Ride_Horses", and is also stored as the mission's
    // Code.
    const char* code;
    // Coins paid on the level road. Free play replaces this figure after the mission is made.
    std::int32_t reward;
};

const Color kSlide1 = colours::blue;
const Color kSlide2 = colours::orange;
const Color kSlide3 = colours::green;

const std::array<GoalLook, 18> kGoals = {{
    {Goal::Horses, "Ride the horses", ImageKind::Horse, colours::purple, "Ride_Horses", 40},
    {Goal::Swing, "Ride a swing", ImageKind::Swing, colours::pink, "Ride_Swing", 40},
    {Goal::Flying_Swing, "Flying swing", ImageKind::Swing, colours::pink, "Flying_Swing", 10},
    {Goal::Pendulum_Swing, "Swing", ImageKind::Swing, colours::pink, "Pendulum_Swing", 10},
    {Goal::Car_Ride, "Car ride", ImageKind::Car, colours::red, "Car_Ride", 10},
    {Goal::Slide1, "Blue slide", ImageKind::Slide, kSlide1, "Slide_1", 60},
    {Goal::Slide2, "Orange slide", ImageKind::Slide, kSlide2, "Slide_2", 60},
    {Goal::Slide3, "Green slide", ImageKind::Slide, kSlide3, "Slide_3", 60},
    {Goal::Swim, "Have a swim", ImageKind::Swim, colours::sky, "Swim", 40},
    {Goal::Lift, "Ride the lift", ImageKind::Lift, colours::blue, "Lift_To_Top", 50},
    {Goal::Visit_Circus, "Visit the circus", ImageKind::Flag, colours::red, "Visit_Circus", 40},
    {Goal::Visit_Village, "Visit the village", ImageKind::Flag, colours::orange, "Visit_Village", 40},
    {Goal::Visit_Gate, "Visit the gate", ImageKind::Flag, colours::purple, "Visit_Gate", 40},
    {Goal::Visit_Wheel, "Visit the wheel", ImageKind::Flag, colours::green, "Visit_Wheel", 40},
    {Goal::Drive_Circus, "Circus by car", ImageKind::Car, colours::red, "Drive_To_Circus", 60},
    {Goal::Drive_Village, "Village by car", ImageKind::Car, colours::orange, "Drive_To_Village", 60},
    {Goal::Drive_Gate, "Gate by car", ImageKind::Car, colours::purple, "Drive_To_Gate", 60},
    {Goal::Drive_Wheel, "Wheel by car", ImageKind::Car, colours::green, "Drive_To_Wheel", 60},
}};

// A plain search by goal. It returns a reference, so something must come back even without a
// match, and that is the horses' row. Each goal therefore needs its own row, or it would carry the
// wrong label, picture and reward.
const GoalLook& look_of(Goal goal) {
    for (const GoalLook& look : kGoals) {
        if (look.goal == goal) return look;
    }
    return kGoals[0];
}

// The ten levels: from two easy missions to six, each well inside its time
// limit for a child who knows the park. Done within par, three stars.
struct LevelRow {
    // The time to beat for three stars, in seconds. It is separate from the level's time limit,
    // which comes from MainScript.
    float par_seconds;
    // The order here is the order of the checklist's rows and of the pictures in the previous
    // level's win panel.
    std::vector<Goal> goals;
};
const std::array<LevelRow, 10> kLevels = {{
    {60, {Goal::Swing, Goal::Horses}},
    {75, {Goal::Drive_Gate, Goal::Swing, Goal::Horses}},
    {85, {Goal::Swim, Goal::Visit_Circus, Goal::Horses}},
    {100, {Goal::Lift, Goal::Slide2, Goal::Swim, Goal::Swing}},
    {100, {Goal::Drive_Circus, Goal::Horses, Goal::Visit_Wheel, Goal::Swing}},
    {110, {Goal::Lift, Goal::Slide1, Goal::Swim, Goal::Visit_Circus, Goal::Horses}},
    {100, {Goal::Drive_Wheel, Goal::Swing, Goal::Horses, Goal::Visit_Circus, Goal::Swim}},
    {100, {Goal::Visit_Village, Goal::Swing, Goal::Lift, Goal::Slide3, Goal::Swim}},
    {125, {Goal::Drive_Wheel, Goal::Visit_Gate, Goal::Swing, Goal::Lift, Goal::Slide2, Goal::Swim}},
    {125, {Goal::Drive_Village, Goal::Lift, Goal::Slide1, Goal::Swim, Goal::Visit_Circus, Goal::Horses}},
}};

// Levels count from 1 and the table from 0, so level 4 is row 3: lift, orange slide, swim and
// swing, with a par of 100 seconds. Anything outside 1 to 10 gives null, and both callers rely on
// that: level_board to leave out the missions, next_level_hint to notice that level 10 was the
// last.
const LevelRow* level_row(std::int32_t level) {
    if (level < 1 || level > static_cast<std::int32_t>(kLevels.size())) return nullptr;
    return &kLevels[static_cast<std::size_t>(level - 1)];
}

// Free play's watchers: every ride and every slide pays on its own.
const std::array<Goal, 7> kFreePlayRides = {Goal::Horses,  Goal::Flying_Swing, Goal::Pendulum_Swing, Goal::Car_Ride,
                                            Goal::Slide1, Goal::Slide2,       Goal::Slide3};
constexpr std::int32_t kFreePlayRideCoins = 10;
constexpr std::int32_t kFreePlaySlideCoins = 20;

// Where the beacon stands for each ride, slide and the pool: over the middle
// of each, clear of its roof.
struct Places {
    GameObject* horses = nullptr;
    GameObject* flying_swing = nullptr;
    GameObject* pendulum_swing = nullptr;
    GameObject* pool = nullptr;
    GameObject* lift = nullptr;
    std::array<GameObject*, 3> slide_mouths{};
};

// What the missions watch, found once the rest of the park is built.
struct Watched {
    std::vector<GameObject*> children;
    std::array<std::vector<GameObject*>, 3> slide_riders;
    GameObject* circus = nullptr;
    GameObject* village = nullptr;
    GameObject* gate = nullptr;
    GameObject* wheel = nullptr;
    Places places;
};

// A place over a part of the park found by name, `above` its origin; a
// part that is missing is named in an error line and the place stays at
// the middle of the park.
GameObject& place_over(PlayParts& p, GameObject& group, const char* part, const std::string& name, Vec3 above) {
    const GameObject* at = p.scene.find(part);
    if (at == nullptr) platform::log_error("the park has no \"" + std::string(part) + "\" for its beacon");
    return p.point(name, &group, (at != nullptr ? at->transform().position() : Vec3{}) + above);
}

Places mission_places(PlayParts& p) {
    using namespace PlayLayout;
    GameObject& group = p.scene.create("Mission_Places");
    Places out;
    out.horses = &place_over(p, group, "Horse_Ride", "Horses_Place", {0, 7.5f, 0});
    out.flying_swing = &place_over(p, group, "Horizontal_Swing", "Flying_Swing_Place", {0, 10.5f, 0});
    out.pendulum_swing = &place_over(p, group, "Pendulum_Swing", "Pendulum_Swing_Place", {0, 6.5f, 0});
    out.pool = &place_over(p, group, "Pool", "Pool_Place", {0, 5.0f, 0});
    out.lift = &p.point("Lift_Place", &group, {kTowerX, 16.5f, (kTowerFrontZ + kTowerBackZ) * 0.5f});
    const char* const slides[] = {"Slide1", "Slide2", "Slide3"};
    for (std::size_t i = 0; i < 3; ++i) {
        out.slide_mouths[i] = &place_over(p, group, slides[i], std::string("Slide_Place") + std::to_string(i + 1),
                                          {0, kTopY + 1.0f, kPlatformEndZ - 1.0f});
    }
    return out;
}

// Finds a slide by name and collects the dummies its entry script holds. The same script type is
// looked for under all three slides, so the "Blue" in its field names says nothing about the
// slide's colour. A missing slide or script gives an empty list.
std::vector<GameObject*> riders_of(platform::Scene& scene, const char* slide_name) {
    std::vector<GameObject*> riders;
    GameObject* slide = scene.find(slide_name);
    Blue_Slide_Script* entry = slide != nullptr ? slide->get_component_in_children<Blue_Slide_Script>(true) : nullptr;
    if (entry == nullptr) return riders;
    for (auto* dummy : {&entry->Blue_Girl_Dummy, &entry->Blue_Ty_Dummy, &entry->Blue_Curly_Dummy,
                        &entry->Blue_Boy_Dummy, &entry->Blue_5_Dummy, &entry->Blue_6_Dummy, &entry->Blue_7_Dummy,
                        &entry->Blue_8_Dummy}) {
        // Unset dummies are left out, so a position in the result need not match a child's number.
        if (dummy->get() != nullptr) riders.push_back(dummy->get());
    }
    return riders;
}

Watched watched(PlayParts& p) {
    Watched w;
    w.children.assign(p.characters.begin(), p.characters.end());
    const char* const slides[] = {"Slide1", "Slide2", "Slide3"};
    for (std::size_t i = 0; i < 3; ++i) w.slide_riders[i] = riders_of(p.scene, slides[i]);
    w.circus = p.scene.find("Upper_Env_Trigger");
    w.village = p.scene.find("Left_Env_Trigger");
    w.gate = p.scene.find("Lower_Env_Trigger");
    w.wheel = p.scene.find("Right_Env_Trigger");
    w.places = mission_places(p);
    return w;
}

// The mission object for a goal, under the holder.
Mission& add_mission(PlayParts& p, GameObject& holder, Goal goal, const Watched& w) {
    const GoalLook& look = look_of(goal);
    GameObject& obj = p.scene.create(std::string("Mission_") + look.code, &holder);
    Game_Play_IM& gm = *p.gm;
    Mission* mission = nullptr;
    auto ride = [&](std::vector<GameObject*> cameras) {
        auto& m = obj.add_component<Ride_Mission>();
        m.Ride_Cameras.set(std::move(cameras));
        mission = &m;
    };
    auto slide = [&](std::size_t index) {
        auto& m = obj.add_component<Slide_Mission>();
        m.Riders.set(w.slide_riders[index]);
        mission = &m;
    };
    auto zone = [&](GameObject* area, GameObject* landmark, bool by_car) {
        auto& m = obj.add_component<Zone_Mission>();
        m.Zone = area;
        m.Places.push_back(landmark);
        if (by_car) {
            m.Visitors.push_back(p.car);
            m.Only_While.push_back(gm.Car_Camera.get());
        } else {
            // On foot, or driven there: a visit is a visit.
            m.Visitors.set(w.children);
            m.Visitors.push_back(p.car);
        }
        mission = &m;
    };
    const Places& at = w.places;
    switch (goal) {
        case Goal::Horses: ride({gm.Ghora_Jhoola_Camera.get()}); break;
        case Goal::Swing: ride({gm.H_Jhola_Camera.get(), gm.Peeng_Camera.get()}); break;
        case Goal::Flying_Swing: ride({gm.H_Jhola_Camera.get()}); break;
        case Goal::Pendulum_Swing: ride({gm.Peeng_Camera.get()}); break;
        case Goal::Car_Ride: ride({gm.Car_Camera.get()}); break;
        case Goal::Slide1: slide(0); break;
        case Goal::Slide2: slide(1); break;
        case Goal::Slide3: slide(2); break;
        case Goal::Swim: {
            auto& m = obj.add_component<Swim_Mission>();
            m.Swimmers.set(w.children);
            mission = &m;
            break;
        }
        case Goal::Lift: {
            auto& m = obj.add_component<Lift_Mission>();
            m.Cabin = p.lift->Up_Taker.get();
            m.Top_Y = p.lift->up_Max_Value;
            m.Riders.set(w.children);
            mission = &m;
            break;
        }
        case Goal::Visit_Circus: zone(w.circus, p.circus_place, false); break;
        case Goal::Visit_Village: zone(w.village, p.village_place, false); break;
        case Goal::Visit_Gate: zone(w.gate, p.gate_place, false); break;
        case Goal::Visit_Wheel: zone(w.wheel, p.wheel_place, false); break;
        case Goal::Drive_Circus: zone(w.circus, p.circus_place, true); break;
        case Goal::Drive_Village: zone(w.village, p.village_place, true); break;
        case Goal::Drive_Gate: zone(w.gate, p.gate_place, true); break;
        case Goal::Drive_Wheel: zone(w.wheel, p.wheel_place, true); break;
    }
    // Where the rides, the slides and the pool are: the zones took their landmarks above.
    switch (goal) {
        case Goal::Horses: mission->Places.push_back(at.horses); break;
        case Goal::Swing:  // whichever swing is nearer
            mission->Places.push_back(at.flying_swing);
            mission->Places.push_back(at.pendulum_swing);
            break;
        case Goal::Pendulum_Swing: mission->Places.push_back(at.pendulum_swing); break;
        case Goal::Flying_Swing: mission->Places.push_back(at.flying_swing); break;
        case Goal::Car_Ride: mission->Places.push_back(p.car); break;
        case Goal::Slide1:
        case Goal::Slide2:
        case Goal::Slide3: {
            const auto index = static_cast<std::size_t>(goal) - static_cast<std::size_t>(Goal::Slide1);
            // Up the lift first, then to the slide's mouth.
            mission->Places.push_back(at.lift);
            mission->Places.push_back(at.slide_mouths[index]);
            break;
        }
        case Goal::Swim: mission->Places.push_back(at.pool); break;
        case Goal::Lift: mission->Places.push_back(at.lift); break;
        default: break;
    }
    mission->Label = look.label;
    mission->Picture = look.picture;
    mission->Tint = look.tint;
    mission->Code = look.code;
    mission->Reward = look.reward;
    return *mission;
}

platform::Image& picture(PlayParts& p, GameObject& parent, const std::string& name, Rect rect, ImageKind kind,
                         Color tint) {
    platform::Image& img = image(p.scene, parent, name, rect, tint);
    img.kind = kind;
    return img;
}

// Builds a text with its Coin_Pop on the same object and hands it back switched off. The checklist
// makes one per row, free play a single one for all rides.
Coin_Pop& coin_pop(PlayParts& p, GameObject& parent, const std::string& name, Rect rect) {
    platform::Text& label = text(p.scene, parent, name, rect, "+0", 48.0f, colours::yellow);
    auto& pop = label.game_object().add_component<Coin_Pop>();
    pop.Label = label;
    label.game_object().set_active(false);
    return pop;
}

void coin_counter(PlayParts& p) {
    GameObject& ui = *p.game_canvas;
    // Right of the banner strip, left of the ad icon and the pause button.
    GameObject& box = panel(p.scene, ui, "Coin_Counter", {1300, 30, 300, 110}, colours::dark).game_object();
    // Positions inside the box count from its corner: the box starts at x 1300, so the coin's 12
    // is 1312 on the canvas.
    picture(p, box, "Coin", {12, 15, 80, 80}, ImageKind::Coin, colours::orange);
    platform::Text& amount = text(p.scene, box, "Amount", {100, 5, 190, 100}, "0", 64.0f, colours::yellow);
    amount.align = platform::TextAlign::Left;
    box.add_component<Coin_Counter>().Amount = amount;
}

// A row has to hold the 60 high picture with 1 to spare above and below, and the 56 high tick with
// 3. Changing the height means changing those offsets too.
constexpr float kRowHeight = 62.0f;
constexpr float kListTop = 60.0f;

// The checklist, left of the park's view, above the walking stick. Each line
// is a button: a tap sends the beacon to that mission, and a soft mark
// behind the line shows which one the beacon stands for.
void checklist(PlayParts& p, Mission_Board& board, Mission_Beacon& beacon, std::int32_t level,
               const std::vector<Mission*>& missions) {
    const float height = kListTop + kRowHeight * static_cast<float>(missions.size()) + 10.0f;
    GameObject& list = panel(p.scene, *p.game_canvas, "Mission_List", {24, 190, 470, height},
                             Color::rgb(40, 40, 70, 0.6f))
                           .game_object();
    platform::Text& title =
        text(p.scene, list, "Level_Title", {20, 6, 260, 52}, "Level " + std::to_string(level), 40.0f, colours::yellow);
    title.align = platform::TextAlign::Left;
    platform::Text& count =
        text(p.scene, list, "Count_Text", {300, 6, 150, 52}, "0 / " + std::to_string(missions.size()), 40.0f);
    count.align = platform::TextAlign::Right;
    board.Count_Text = count;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const Mission& m = *missions[i];
        const float y = kListTop + kRowHeight * static_cast<float>(i);
        platform::Button& line = button(p.scene, list, "Row" + std::to_string(i), {6, y, 458, kRowHeight}, "",
                                        colours::clear);
        const auto row = static_cast<std::int32_t>(i);
        AudioIM* audio = p.audio;
        line.add_listener([&beacon, audio, row] {
            audio->playButtonClickSound();
            beacon.Show_Mission(row);
        });
        GameObject& obj = line.game_object();
        platform::Image& aim = image(p.scene, obj, "Aim", {0, 1, 458, kRowHeight - 2}, Color::rgb(255, 235, 130, 0.3f));
        aim.corner_radius = 16.0f;
        aim.game_object().set_active(false);
        beacon.Aim_Marks.push_back(&aim.game_object());
        picture(p, obj, "Picture", {8, 1, 60, 60}, m.Picture, m.Tint);
        platform::Text& label = text(p.scene, obj, "Label", {78, 0, 300, kRowHeight}, m.Label, 38.0f);
        label.align = platform::TextAlign::Left;
        board.Labels.push_back(&label);
        board.Ticks.push_back(&picture(p, obj, "Tick", {386, 3, 56, 56}, ImageKind::Tick, colours::green)
                                   .game_object());
        board.Pops.push_back(&coin_pop(p, obj, "Pop", {464, 0, 150, kRowHeight}));
    }
    board.Checklist = list;
}

// Every camera of the park: the beacon and its pointer look through the one in use.
std::vector<platform::Camera*> park_views(PlayParts& p) { return p.scene.find_components<platform::Camera>(); }

// The beacon: an arrow bobbing over the place, pointing down at it, a tall
// glowing column rising from the arrow into the sky (so the place itself is
// left clear) and a ring on the ground below. Built hidden; it shows once it
// has a mission.
Mission_Beacon& beacon(PlayParts& p, Mission_Board& board) {
    GameObject& obj = p.scene.create("Beacon");
    auto& b = obj.add_component<Mission_Beacon>();
    b.Board = board;
    b.Players.set(std::vector<GameObject*>(p.characters.begin(), p.characters.end()));
    b.Views.set(park_views(p));
    GameObject& light = p.scene.create("Beacon_Light", &obj);
    Material& ring = p.material("Beacon_Ring", Color::rgb(255, 230, 110));
    ring.properties().emission = Color::rgb(200, 170, 60);
    p.shape("Beacon_Ring", &light, MeshShape::Torus, {0, 0.06f, 0}, {5, 0.4f, 5}, ring)
        .get_component<platform::MeshRenderer>()
        ->cast_shadows = false;
    Material& paint = p.material("Beacon_Arrow", colours::yellow);
    GameObject& arrow = p.point("Beacon_Arrow", &light, {0, 3, 0});
    // Its tip at the arrow's origin, pointing down at the place.
    p.shape("Head", &arrow, MeshShape::Cone, {0, 1.6f, 0}, {4.0f, 3.2f, 4.0f}, paint)
        .transform()
        .set_local_euler({180, 0, 0});
    p.shape("Tail", &arrow, MeshShape::Cylinder, {0, 4.5f, 0}, {1.7f, 2.6f, 1.7f}, paint);
    // A golden collar round the head: the beacon's own colour, which stands
    // out where the mission's colour does not (a red arrow on the red tent).
    p.shape("Collar", &arrow, MeshShape::Torus, {0, 3.2f, 0}, {4.6f, 0.9f, 4.6f}, ring);
    Material& glow = p.material("Beacon_Glow", Color::rgb(255, 180, 20, 0.7f));
    glow.properties().emission = Color::rgb(255, 180, 40);
    p.shape("Beacon_Column", &arrow, MeshShape::Cylinder, {0, 30.8f, 0}, {2.6f, 50, 2.6f}, glow)
        .get_component<platform::MeshRenderer>()
        ->cast_shadows = false;
    b.Light = light;
    b.Arrow = arrow;
    b.Arrow_Paint = paint;
    light.set_active(false);
    return b;
}

// The pointer at the screen's edge: a pale disc, the mission's picture on it
// and an arrow of dots, all placed by the pointer each frame.
void edge_pointer(PlayParts& p, Mission_Beacon& beacon, GameObject& checklist) {
    GameObject& obj = p.scene.create("Edge_Pointer", p.game_canvas);
    auto& pointer = obj.add_component<Edge_Pointer>();
    pointer.Beacon = beacon;
    pointer.Views.set(park_views(p));
    pointer.Keep_Clear.push_back(checklist.get_component<platform::Panel>());
    pointer.Keep_Clear.push_back(p.joystick->get_component<platform::Joystick>());
    GameObject& shown = p.scene.create("Way_Pointer", &obj);
    pointer.Pointer = shown;
    const Rect none{0, 0, 1, 1};
    for (std::size_t i = 0; i < Edge_Pointer::kDots; ++i) {
        pointer.Rims.push_back(&image(p.scene, shown, "Rim" + std::to_string(i), none, Color::rgb(60, 40, 20, 0.9f)));
    }
    pointer.Backing = image(p.scene, shown, "Backing", none, Color::rgb(255, 250, 235));
    pointer.Badge = picture(p, shown, "Badge", none, ImageKind::Flag, colours::yellow);
    for (std::size_t i = 0; i < Edge_Pointer::kDots; ++i) {
        pointer.Faces.push_back(&image(p.scene, shown, "Face" + std::to_string(i), none, colours::yellow));
    }
    shown.set_active(false);
}

// The time-up panel's row of the level's pictures, a tick on each one done.
void time_up_pictures(PlayParts& p, Mission_Board& board, const std::vector<Mission*>& missions) {
    Time_Up_Result* result = p.time_up != nullptr ? p.time_up->get_component<Time_Up_Result>() : nullptr;
    if (result == nullptr) return;
    result->Board = &board;
    constexpr float kSize = 96.0f;
    constexpr float kGap = 26.0f;
    const float width = kSize * static_cast<float>(missions.size()) + kGap * static_cast<float>(missions.size() - 1);
    GameObject& row = p.scene.create("Done_Pictures", p.time_up);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const float x = (1100.0f - width) * 0.5f + (kSize + kGap) * static_cast<float>(i);
        const std::string n = std::to_string(i);
        result->Pictures.push_back(
            &picture(p, row, "Done_Picture" + n, {x, 150, kSize, kSize}, missions[i]->Picture, missions[i]->Tint));
        result->Ticks.push_back(
            &picture(p, row, "Done_Tick" + n, {x + kSize - 40, 150 + kSize - 44, 50, 50}, ImageKind::Tick,
                     colours::green)
                 .game_object());
    }
}

// Pictures of the next level's missions: what "Next level" leads to.
void next_level_hint(PlayParts& p, GameObject& panel_obj, std::int32_t level) {
    // After level 10 there is no next row, and a closing line across the panel takes the place of
    // the pictures.
    const LevelRow* next = level_row(level + 1);
    if (next == nullptr) {
        text(p.scene, panel_obj, "Next_Hint", {60, 550, 980, 80}, "You have played every level!", 44.0f,
             colours::yellow);
        return;
    }
    const std::size_t count = next->goals.size();
    platform::Text& hint = text(p.scene, panel_obj, "Next_Hint", {60, 550, 440, 80},
                                "Up next: level " + std::to_string(level + 1), 44.0f, colours::yellow);
    hint.align = platform::TextAlign::Right;
    for (std::size_t i = 0; i < count; ++i) {
        const GoalLook& look = look_of(next->goals[i]);
        // Pictures are 70 wide and 82 apart. With six, the most any level has, the last starts at
        // 520 + 410 = 930 and ends at 1000, inside the panel's 1100.
        picture(p, panel_obj, "Next_Picture" + std::to_string(i), {520 + 82.0f * static_cast<float>(i), 555, 70, 70},
                look.picture, look.tint);
    }
}

// Needs the dialog canvas and the Buttons_IM on the game canvas, so both must be built earlier.
// Without either it logs an error and returns, leaving the board's Win_Panel, Win_Coins and
// Win_Stars as they were.
void win_panel(PlayParts& p, Mission_Board& board, std::int32_t level) {
    GameObject* dialogs = p.scene.find("Dialog_Canvas");
    Buttons_IM* buttons = p.game_canvas->get_component<Buttons_IM>();
    if (dialogs == nullptr || buttons == nullptr) {
        platform::log_error("the park has no dialog canvas for its win panel");
        return;
    }
    // In front of everything and modal like the other results; built hidden,
    // so that its banner rule first acts when the level is won.
    GameObject& win =
        modal_panel(p.scene, *dialogs, "Win_Panel", {410, 190, 1100, 650}, colours::dark).game_object();
    win.set_active(false);
    text(p.scene, win, "Title", {150, 20, 800, 120}, "Well done!", 100.0f, colours::yellow);
    // The middle star is larger and set a little higher. Its centre, 475 + 75 = 550, is the middle
    // of the 1100 wide panel, and the outer two are centred 155 to either side.
    const Rect stars[] = {{330, 145, 130, 130}, {475, 130, 150, 150}, {640, 145, 130, 130}};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each place gets a faint star with a gold one after it in the same rectangle. Only the
        // gold ones go into Win_Stars, so hiding one uncovers its faint slot.
        platform::Image& empty = image(p.scene, win, "Star_Slot" + std::to_string(i), stars[i],
                                       Color::rgb(255, 255, 255, 0.25f));
        empty.kind = ImageKind::Star;
        platform::Image& gold = image(p.scene, win, "Win_Star" + std::to_string(i), stars[i], colours::yellow);
        gold.kind = ImageKind::Star;
        board.Win_Stars.push_back(&gold.game_object());
    }
    picture(p, win, "Coin", {340, 292, 76, 76}, ImageKind::Coin, colours::orange);
    platform::Text& coins = text(p.scene, win, "Win_Coins", {430, 285, 420, 90}, "+0 coins", 64.0f, colours::yellow);
    coins.align = platform::TextAlign::Left;
    board.Win_Coins = coins;
    end_of_level_buttons(p, win, *buttons);
    next_level_hint(p, win, level);
    board.Win_Panel = win;
}

void level_board(PlayParts& p, GameObject& holder, const Watched& w) {
    const std::int32_t level = StaticVariables::MaxLevels;
    const LevelRow* row = level_row(level);
    MainScript* timer = p.game_canvas->get_component<MainScript>();
    if (row == nullptr || timer == nullptr) return;  // a level without missions: the timer alone, as ever
    std::vector<Mission*> missions;
    for (Goal goal : row->goals) missions.push_back(&add_mission(p, holder, goal, w));

    GameObject& obj = p.scene.create("Mission_Board", p.game_canvas);
    auto& board = obj.add_component<Mission_Board>();
    board.Timer = timer;
    board.Level = level;
    board.Limit_Seconds = MainScript::limit_for_level(level);
    board.Par_Seconds = row->par_seconds;
    board.Time_Up = p.time_up;
    board.Fail_Dialogue = p.fail_dialogue;
    Mission_Beacon& guide = beacon(p, board);
    checklist(p, board, guide, level, missions);
    edge_pointer(p, guide, *board.Checklist);
    time_up_pictures(p, board, missions);
    win_panel(p, board, level);
    Game_Play_IM& gm = *p.gm;
    for (GameObject* away : {p.joystick, p.pause_button, p.pause_panel, p.car_controls_canvas, gm.Get_In_Button.get(),
                             gm.H_Jhola_In_Button.get(), gm.H_Jhola_Out_Button.get(), gm.Peeng_In_Button.get(),
                             gm.Peeng_Out_Button.get(), gm.Horse_Get_In.get(), gm.Horse_Out.get()}) {
        board.Hide_When_Won.push_back(away);
    }
}

void free_play_rewards(PlayParts& p, GameObject& holder, const Watched& w) {
    for (Goal goal : kFreePlayRides) {
        Mission& ride = add_mission(p, holder, goal, w);
        const bool slide = goal == Goal::Slide1 || goal == Goal::Slide2 || goal == Goal::Slide3;
        // Overrides the reward from kGoals: the horses drop from 40 to 10 and a slide from 60 to
        // 20.
        ride.Reward = slide ? kFreePlaySlideCoins : kFreePlayRideCoins;
    }
    GameObject& obj = p.scene.create("Ride_Rewards", p.game_canvas);
    // One pop serves all seven watchers. Its top, y 140, is where the coin counter's box ends (30
    // + 110), so it shows right below the counter.
    obj.add_component<Ride_Rewards>().Pop = &coin_pop(p, *p.game_canvas, "Reward_Pop", {1330, 140, 240, 70});
}

}  // namespace

// Creates and tags the holder, then gathers the watched objects before either branch uses them.
// Only one branch runs: the level's missions with their board, or free play's seven watchers.
void build_play_missions(PlayParts& p) {
    GameObject& holder = p.scene.create("Missions");
    holder.set_tag("Missions_Holder");
    const Watched w = watched(p);
    if (p.level_road) {
        level_board(p, holder, w);
    } else {
        free_play_rewards(p, holder, w);
    }
    // Placed after the branch because both modes need the counter and the clock, including a level
    // for which level_board returned early.
    coin_counter(p);
    p.scene.create("Spin_Wheel_Clock").add_component<Spin_Wheel_Clock>();
}
