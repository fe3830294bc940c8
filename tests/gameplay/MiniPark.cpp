/*
 * Builds the small park in code and gives tests named access to it. The constructor makes a test
 * world, resets the static state, writes the asked store keys, loads the scene through build_park
 * and, unless told not to, runs the first frame. build_park creates the objects and fills the
 * component references before any component starts, so the order of steps in the constructor
 * matters. The accessors look objects up by name on each call and keep nothing, while enter and
 * leave hand trigger contacts straight to a component.
 */
#include "MiniPark.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "audio/AudioIM.h"
#include "gameplay/Blue_Slide_Script.h"
#include "gameplay/Car_Script.h"
#include "gameplay/Dummy_Plauer_Game.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Ghora_Point_IM.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/Player_Script.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "state/Singleton_Cls.h"
#include "state/StaticVariables.h"

using platform::Collider;
using platform::ColliderShape;
using platform::GameObject;
using platform::Scene;
using platform::Vec3;

namespace {

// Spelling and case are part of each tag. Every entry gives one trigger area named after it, so
// "Peengh_Point" is reached in tests as "Peengh_Point_Trigger".
const std::array<const char*, 15> kAreaTags{
    "Swim_Area",       "Ghora_Point",     "Game_End_Collider", "Center_Env",        "Right_Env",
    "Left_Env",        "Upper_Env",       "Lower_Env",         "Slide_Point_One",   "Slide_Point_Two",
    "Slide_Point_Three", "Car",           "Horizontal_Jholla_POint", "Peengh_Point", "Bouncy_Castle",
};

// The order ties each name to a character: entry i goes with Dummy i + 1, so Blue_Curly, at index
// 2, belongs to Dummy3.
const std::array<const char*, 8> kSlideNames{"Blue_Girl", "Blue_Ty", "Blue_Curly", "Blue_Boy",
                                             "Blue_5",    "Blue_6",  "Blue_7",     "Blue_8"};

// All clips hold the same 22050 equal samples; the name is the only thing that tells them apart.
platform::AudioClipPtr tone(const char* name) {
    return std::make_shared<platform::AudioClip>(name, std::vector<std::int16_t>(22050, 3277));
}

// The position is local, so with a parent it counts from the parent. The active flag is the
// object's own: a child made active under a hidden parent is still off in the hierarchy.
GameObject& make(Scene& scene, const std::string& name, bool active = true, Vec3 at = {},
                 GameObject* parent = nullptr) {
    GameObject& obj = scene.create(name, parent);
    obj.transform().set_local_position(at);
    obj.set_active(active);
    return obj;
}

// A button on the ride buttons' canvas, in a row along the bottom, each in
// a place of its own so a finger reaches it.
GameObject& make_button(Scene& scene, const std::string& name, bool active) {
    // The first button creates the shared canvas and later ones find it, so the ride buttons can
    // be made in any order.
    GameObject* canvas = scene.find("Ride_Buttons");
    if (canvas == nullptr) {
        canvas = &make(scene, "Ride_Buttons");
        canvas->add_component<platform::Canvas>();
    }
    // Counted before the new button joins the canvas. The first gets slot 0 at x = 40, the third
    // slot 2 at x = 520; a step of 240 against a width of 200 leaves a gap of 40.
    const float slot = static_cast<float>(canvas->children().size());
    GameObject& obj = make(scene, name, active, {}, canvas);
    obj.add_component<platform::Button>(platform::Rect{40.0f + 240.0f * slot, 900.0f, 200.0f, 120.0f});
    return obj;
}

// Equal red, green and blue give an opaque grey, so a single shade number is enough to recognise
// which material's look was applied.
platform::Material& make_material(Scene& scene, const std::string& name, float shade) {
    platform::Material& m = scene.create_material(name);
    m.properties().color = platform::Color{shade, shade, shade, 1.0f};
    return m;
}

// Runs inside the scene load, before the components' first frame. References made here must all be
// filled, since the constructor checks for unset ones right after loading.
void build_park(Scene& scene, const ParkSetup& setup) {
    GameObject& holder = make(scene, "Script_Holder");
    AudioIM& audio = holder.add_component<AudioIM>();
    audio.bgMusic = tone("bgMusic");
    audio.bgWater = tone("bgWater");
    audio.bghooting = tone("bghooting");
    audio.horn = tone("horn");
    Game_Play_IM& gm = holder.add_component<Game_Play_IM>();

    // The box is 1 high and centred at -0.5, which puts its top at height 0, where the characters'
    // feet are.
    GameObject& ground = make(scene, "Ground", true, {0, -0.5f, 0});
    ground.add_component<Collider>(ColliderShape::Box, Vec3{600, 1, 600});

    GameObject& missions = make(scene, "Missions");
    // Without the tag the object and its children still exist, but a lookup by tag does not find
    // them.
    if (setup.tag_missions) missions.set_tag("Missions_Holder");
    for (int i = 0; i < setup.mission_count; ++i) make(scene, "Mission" + std::to_string(i), true, {}, &missions);

    // Sectors, panels and the lift the characters use.
    GameObject& right = make(scene, "Right_Env");
    GameObject& left = make(scene, "Left_Env");
    GameObject& upper = make(scene, "Upper_Env");
    GameObject& lower = make(scene, "Lower_Env");
    GameObject& text_obj = make(scene, "Appreciation_Text");
    platform::Text& text = text_obj.add_component<platform::Text>(platform::Rect{}, "Well done!");
    GameObject& add_panel = make(scene, "Add_Panel");
    GameObject& joystick_controls = make(scene, "joystick_Controls");
    GameObject& fail_dialogue = make(scene, "Fail_Dialogue", false);
    GameObject& lift = make(scene, "Lift");
    Lift_Up_Taker& lift_taker = lift.add_component<Lift_Up_Taker>();
    // The cabin is a child of the lift, so its height is relative to the lift; the two values
    // below bound its travel from 0 to 12.
    lift_taker.Up_Taker = make(scene, "Up_Taker", true, {0, 0, 0}, &lift);
    lift_taker.up_Max_Value = 12.0f;
    lift_taker.Down_Max_Value = 0.0f;

    // Characters start hidden, each somewhere of its own, turned its own way.
    std::array<GameObject*, 8> dummies{};
    std::array<GameObject*, 8> cameras{};
    // Names count from 1 and arrays from 0. Dummy3, for instance, stands at x = 3, is turned 60
    // degrees and lands in dummies[2].
    for (int n = 1; n <= 8; ++n) {
        GameObject& d = make(scene, "Dummy" + std::to_string(n), false, {static_cast<float>(n), 0, 0});
        d.set_tag("Player");
        d.transform().set_local_euler({0, 20.0f * n, 0});
        d.add_component<platform::Animator>();
        // A height of 1.2 centred 0.6 up puts the bottom of the capsule at the object's origin, so
        // a position given to a character is where its feet are.
        d.add_component<Collider>(ColliderShape::Capsule, Vec3{0.3f, 1.2f, 0}, false, Vec3{0, 0.6f, 0});
        // Kinematic, so that a physics world does not push or drop a character that a test has
        // placed.
        d.add_component<platform::Rigidbody>(40.0f).is_kinematic = true;
        // Tests move the characters by hand; the controller only carries the speed multiplier.
        d.add_component<platform::ThirdPersonController>().set_enabled(false);
        Player_Script& p = d.add_component<Player_Script>();
        // All eight characters share the same text, panels, sectors and lift, so a change made
        // through one of them is seen through any other.
        p.Appreciation_Text = text;
        p.Add_Panel = add_panel;
        p.joystick_Controls = joystick_controls;
        p.Right_Env = right;
        p.Left_Env = left;
        p.Lower_Env = lower;
        p.Upper_Env = upper;
        p.Lift_Up_Taker_Obj = lift_taker;
        p.Fail_Dialogue = fail_dialogue;
        dummies[n - 1] = &d;
        // Cameras start shown so that hiding them is seen.
        cameras[n - 1] = &make(scene, "Dummy" + std::to_string(n) + "_Camera", true);
    }
    // The controller has one separate field per character. These lists of addresses let a loop
    // fill them, and their order must follow the character numbers.
    Game_Play_IM::ObjectRef* dummy_fields[] = {&gm.Dummy1, &gm.Dummy2, &gm.Dummy3, &gm.Dummy4,
                                               &gm.Dummy5, &gm.Dummy6, &gm.Dummy7, &gm.Dummy8};
    Game_Play_IM::ObjectRef* camera_fields[] = {&gm.Dummy1_Camera, &gm.Dummy2_Camera, &gm.Dummy3_Camera,
                                                &gm.Dummy4_Camera, &gm.Dummy5_Camera, &gm.Dummy6_Camera,
                                                &gm.Dummy7_Camera, &gm.Dummy8_Camera};
    for (int i = 0; i < 8; ++i) {
        *dummy_fields[i] = dummies[i];
        *camera_fields[i] = cameras[i];
    }
    gm.Joystick = make(scene, "Joystick");

    // Rides: buttons start shown so that the start-up hiding is seen.
    gm.Get_In_Button = make_button(scene, "Get_In_Button", true);
    gm.Car_Camera = make(scene, "Car_Camera", true);
    gm.Car_Exit_Point = make(scene, "Car_Exit_Point", true, {10, 0, 5});
    gm.Car_Controls_Canvas = make(scene, "Car_Controls_Canvas", true);
    gm.Arrow = make(scene, "Arrow", true, {0, 3, 0});
    gm.Arrow_Point = make(scene, "Arrow_Point", true, {11, 3, 6});
    // The car's box is 1 high and centred at 0.55, so its underside starts just above the ground.
    GameObject& car = make(scene, "Car", true, {12, 0.55f, 5});
    car.add_component<Collider>(ColliderShape::Box, Vec3{2, 1, 4});
    // This differs from both states the rides set, None while driving and FreezeAll when parked,
    // so even the first ride shows a change each time.
    car.add_component<platform::Rigidbody>(800.0f).set_constraints(platform::RigidbodyConstraints::FreezeRotation);
    Car_Script& car_script = car.add_component<Car_Script>();
    car_script.Right_Env = right;
    car_script.Left_Env = left;
    car_script.Lower_Env = lower;
    car_script.Upper_Env = upper;
    gm.Car = car;

    gm.H_Jhola_In_Button = make_button(scene, "H_Jhola_In_Button", true);
    gm.H_Jhola_Out_Button = make_button(scene, "H_Jhola_Out_Button", true);
    gm.H_Jhola_Camera = make(scene, "H_Jhola_Camera", false);
    // Every ride's exit point is at a different place, so a character put back at another ride's
    // point is noticed.
    gm.Horizontal_Jholla_Exit_Point = make(scene, "Horizontal_Jholla_Exit_Point", true, {-20, 0, 3});
    gm.Peeng_In_Button = make_button(scene, "Peeng_In_Button", true);
    gm.Peeng_Out_Button = make_button(scene, "Peeng_Out_Button", true);
    gm.Peeng_Camera = make(scene, "Peeng_Camera", false);
    gm.Peengh_Point = make(scene, "Peengh_Point", true, {5, 0, -15});
    gm.Horse_Get_In = make_button(scene, "Horse_Get_In", true);
    gm.Horse_Out = make_button(scene, "Horse_Out", true);
    gm.Ghora_Jhoola_Camera = make(scene, "Ghora_Jhoola_Camera", false);
    gm.Horse_Jholla_Exit_Point = make(scene, "Horse_Jholla_Exit_Point", true, {0, 0.5f, 25});

    // Looks of the three modes: every set has one entry more than the park uses.
    for (const char* name : {"Park_Grass", "Park_Wood"}) gm.ApplyMaterials.push_back(&make_material(scene, name, 0.5f));
    for (const auto& [set, prefix, shade] : {std::tuple{&gm.Sunny, "Sunny", 0.9f}, std::tuple{&gm.Snow, "Snow", 1.0f},
                                             std::tuple{&gm.Night, "Night", 0.1f}}) {
        // The set is told apart by its address. Only the night set's length can be chosen, which
        // lets a test give it fewer entries than the park has materials.
        const int entries = set == &gm.Night ? setup.night_entries : 3;
        for (int i = 0; i < entries; ++i) {
            // Each entry is 0.01 darker than the one before, so Sunny0, Sunny1 and Sunny2 have
            // shades 0.90, 0.89 and 0.88 and a wrong index shows in the colour.
            set->push_back(&make_material(scene, std::string(prefix) + std::to_string(i), shade - 0.01f * i));
        }
    }
    gm.sunnysky = make_material(scene, "sunnysky", 0.8f);
    gm.SnowSky = make_material(scene, "SnowSky", 0.95f);
    gm.NightSky = make_material(scene, "NightSky", 0.05f);
    gm.snowfall = make(scene, "snowfall", false);

    // The ride buttons call their handlers, as the play scene binds them.
    const std::pair<const char*, void (Game_Play_IM::*)()> bindings[] = {
        {"Get_In_Button", &Game_Play_IM::Get_In_Pressed},
        {"H_Jhola_In_Button", &Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed},
        {"H_Jhola_Out_Button", &Game_Play_IM::Horizontal_Jhoola_Get_Out_Pressed},
        {"Peeng_In_Button", &Game_Play_IM::Peengh_Jhoola_Ger_In_Pressed},
        {"Peeng_Out_Button", &Game_Play_IM::Peengh_Jhoola_Ger_Out_Pressed},
        {"Horse_Get_In", &Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed},
        {"Horse_Out", &Game_Play_IM::Ghoora_Jhoola_Ger_Out_Pressed},
    };
    // Runs after all the buttons exist, since front() needs at least one match. The listener
    // copies the handler pointer but refers to the controller, which lives in the same scene as
    // the buttons.
    for (const auto& [name, handler] : bindings) {
        GameObject* button = scene.find_all_named(name).front();
        button->get_component<platform::Button>()->add_listener([&gm, handler] { (gm.*handler)(); });
    }
    gm.Car_Controls_Canvas->add_component<platform::Canvas>();
    // As a child of the car canvas this button goes out of reach whenever the canvas is hidden. It
    // starts at x = 1700, to the right of the seven ride buttons, the last of which ends at 1680.
    GameObject& exit_button = make(scene, "Exit_Button_Pressed", true, {}, gm.Car_Controls_Canvas.get());
    exit_button.add_component<platform::Button>(platform::Rect{1700.0f, 60.0f, 160.0f, 120.0f})
        .add_listener([&gm] { gm.Exit_Button_Pressed(); });

    // One trigger area per tag, each at a place of its own.
    float x = 100.0f;
    // The areas are 4 wide and 10 apart, from x = 100 to x = 240, so no two of them overlap and a
    // character can be in only one at a time.
    for (const char* tag : kAreaTags) {
        GameObject& area = make(scene, std::string(tag) + "_Trigger", true, {x, 0, -40});
        area.set_tag(tag);
        area.add_component<Collider>(ColliderShape::Box, Vec3{4, 2, 4}, true);
        x += 10.0f;
    }

    // The slide: one entry, a sliding dummy and camera per character.
    GameObject& entry = make(scene, "Blue_Slide_Entry", true, {0, 12, 0});
    entry.add_component<Collider>(ColliderShape::Box, Vec3{2, 2, 2}, true);
    Blue_Slide_Script& slide = entry.add_component<Blue_Slide_Script>();
    // Figure and camera alternate, so character index i uses places 2 * i and 2 * i + 1; index 2
    // fills places 4 and 5, the Blue_Curly pair.
    Blue_Slide_Script::ObjectRef* slide_fields[] = {
        &slide.Blue_Girl_Dummy, &slide.Blue_Girl_Camera, &slide.Blue_Ty_Dummy, &slide.Blue_Ty_Camera,
        &slide.Blue_Curly_Dummy, &slide.Blue_Curly_Camera, &slide.Blue_Boy_Dummy, &slide.Blue_Boy_Camera,
        &slide.Blue_5_Dummy, &slide.Blue_5_Camera, &slide.Blue_6_Dummy, &slide.Blue_6_Camera,
        &slide.Blue_7_Dummy, &slide.Blue_7_Camera, &slide.Blue_8_Dummy, &slide.Blue_8_Camera};
    for (int i = 0; i < 8; ++i) {
        const std::string base = kSlideNames[i];
        // Every start point has the same name, so each needs a parent of its own to be found by
        // path, as in "Slide_Rig3/Initial_Point".
        GameObject& rig = make(scene, "Slide_Rig" + std::to_string(i + 1));
        GameObject& start = make(scene, "Initial_Point", true, {0.5f * i, 12, 1}, &rig);
        start.transform().set_local_euler({10, 180, 0});
        // The figure waits hidden at its start point. The rig stands at the origin, so the same
        // numbers mean the same place for both.
        GameObject& dummy = make(scene, base + "_Dummy", false, {0.5f * i, 12, 1});
        dummy.add_component<Collider>(ColliderShape::Capsule, Vec3{0.3f, 1.2f, 0});
        dummy.add_component<platform::Rigidbody>(30.0f);
        Dummy_Plauer_Game& dpg = dummy.add_component<Dummy_Plauer_Game>();
        GameObject& camera = make(scene, base + "_Camera", false);
        dpg.Initial_Point = start;
        // Links the sliding figure to the character and follow camera of the same number, which is
        // why both arrays were kept from the loop above.
        dpg.Original_player = dummies[i];
        dpg.Camera_Dum = camera;
        dpg.Camera = cameras[i];
        *slide_fields[2 * i] = dummy;
        *slide_fields[2 * i + 1] = camera;
    }

    // The horse ride's figures, hidden until the ride shows them.
    GameObject& figures = make(scene, "Ghora_Players");
    // Like the missions' tag, this can be left off to give the ride a park in which no object
    // carries the tag.
    if (setup.tag_figures) figures.set_tag("Finish");
    for (int i = 0; i < setup.horse_figures; ++i) make(scene, "Horse_Figure" + std::to_string(i), false, {}, &figures);
    make(scene, "Horse_Ride").add_component<Ghora_Point_IM>();
}

}  // namespace

// Without physics the world gets an empty factory and no contacts arise by themselves; tests then
// report them through enter and leave.
MiniPark::MiniPark(ParkSetup setup)
    : world_(std::make_unique<TestWorld>(setup.physics ? TestWorld::physics<platform::PhysicsWorld>()
                                                       : TestWorld::SystemFactory{})) {
    Singleton_Cls::reset_for_tests();
    StaticVariables::reset_for_tests();
    // Set after the reset, which would otherwise be free to overwrite it, and before the load, so
    // that start-up code reads the asked value.
    StaticVariables::MaxLevels = setup.max_levels;
    // A 0 is not written at all, so the game meets a missing key and not a stored zero.
    if (setup.selected_gun != 0) world_->store().set_int("Selected_Gun", setup.selected_gun);
    if (setup.my_mode != 0) world_->store().set_int("MyMode", setup.my_mode);
    // The builder keeps its own copy of the setup, because it stays with the world and may run
    // again on a reload, when the constructor's parameter is gone.
    world_->set_scenes({{"Park", [setup](Scene& scene) { build_park(scene, setup); }}});
    world_->load("Park");
    // Reports by name any component reference that build_park left empty, before the first frame
    // could use it.
    EXPECT_EQ(scene().unset_references(), std::vector<std::string>{});
    // With start off, a test can still change objects or the store before the components start.
    if (setup.start) frames(1);
}

MiniPark::~MiniPark() {
    // The world goes first, so whatever its components write to static values while being torn
    // down is wiped by the reset and does not reach the next test.
    world_.reset();
    StaticVariables::reset_for_tests();
}

GameObject& MiniPark::obj(const std::string& path) {
    const platform::ObjectPath::Match match = platform::ObjectPath::find(&scene(), path);
    // No match and several matches both end here, with the reason in match.error. The function
    // returns a reference and has no way to hand back nothing, so it records the failure and then
    // throws to stop the test.
    if (match.object == nullptr) {
        ADD_FAILURE() << match.error;
        throw std::runtime_error("no single object " + path);
    }
    return *match.object;
}

// The object must carry a Collider: the pointer is used without a check, and the same holds for
// the component accessors below.
Collider& MiniPark::collider(const std::string& name) { return *obj(name).get_component<Collider>(); }

// Returns the first material of that name. Materials are not scene objects, so obj cannot find
// them.
platform::Material& MiniPark::material(const std::string& name) {
    for (const auto& m : scene().materials()) {
        if (m->name() == name) return *m;
    }
    throw std::runtime_error("no material " + name);
}

// Looked up anew on each call, so the result is the current controller even after the scene has
// been reloaded. A reference kept by the caller does not have that property.
Game_Play_IM& MiniPark::gm() { return *obj("Script_Holder").get_component<Game_Play_IM>(); }
AudioIM& MiniPark::audio() { return *obj("Script_Holder").get_component<AudioIM>(); }
Player_Script& MiniPark::player(int n) { return *obj("Dummy" + std::to_string(n)).get_component<Player_Script>(); }
Blue_Slide_Script& MiniPark::slide() { return *obj("Blue_Slide_Entry").get_component<Blue_Slide_Script>(); }
Dummy_Plauer_Game& MiniPark::slide_dummy(const std::string& name) {
    return *obj(name).get_component<Dummy_Plauer_Game>();
}

// Writes one line per object in scene order; the car's path, for example, is followed by " on
// 12,0.55,5". Numbers have the stream's default six digits, so smaller differences do not show.
// Two snapshots are comparable only if both parks list their objects in the same order.
std::string MiniPark::snapshot() {
    std::ostringstream out;
    for (const auto& o : scene().objects()) {
        const Vec3 p = o->transform().position();
        out << o->path() << (o->active_in_hierarchy() ? " on " : " off ") << p.x << ',' << p.y << ',' << p.z << '\n';
    }
    return out.str();
}

// Calls the handler directly and returns when it is done, so its effects can be checked without
// running a frame. The component's object is not moved into the area.
void MiniPark::enter(platform::Component& who, const std::string& area) { who.on_trigger_enter(collider(area)); }
void MiniPark::leave(platform::Component& who, const std::string& area) { who.on_trigger_exit(collider(area)); }
