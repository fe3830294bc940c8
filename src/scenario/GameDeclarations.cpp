/*
 * Builds the table that links names written in scenarios to members of engine and game components.
 * A field entry binds a data member directly, a read entry runs a small lambda that wraps a
 * getter's result in a DeclaredValue, and an operation entry binds a method to call. The engine's
 * types are declared first, then the game's, into one Declarations object that is built on first
 * use and shared from then on. The strings are the names scenarios use, so renaming a C++ member
 * does not rename its entry.
 */
#include "scenario/GameDeclarations.h"

#include <cmath>
#include <string>

#include "audio/AudioIM.h"
#include "frontend/Choice_Mark.h"
#include "frontend/Level_Selection_Script.h"
#include "frontend/PlayerSelection.h"
#include "frontend/Pointing_Hand.h"
#include "frontend/Player_Selection_IM.h"
#include "frontend/Spin_Wheel.h"
#include "gameplay/Buttons_IM.h"
#include "gameplay/Edge_Pointer.h"
#include "gameplay/Mission.h"
#include "gameplay/Mission_Beacon.h"
#include "gameplay/Mission_Board.h"
#include "gameplay/Play_Time_Clock.h"
#include "platform/core/GameObject.h"
#include "gameplay/Spin_Wheel_Clock.h"
#include "platform/core/Declarations.h"
#include "platform/movement/CarControls.h"
#include "platform/movement/OrbitCamera.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "services/ZelvoAds.h"

namespace {

using platform::DeclaredValue;
using Kind = DeclaredValue::Kind;

// The switch has no default, so compilers that warn about unhandled enumerators will point here
// when a constraint is added. A value outside the three named ones falls through to "?" and reads
// as text instead of failing.
std::string constraints_name(platform::RigidbodyConstraints c) {
    switch (c) {
    case platform::RigidbodyConstraints::None: return "None";
    case platform::RigidbodyConstraints::FreezeAll: return "FreezeAll";
    case platform::RigidbodyConstraints::FreezeRotation: return "FreezeRotation";
    }
    return "?";
}

// A read entry states its kind beside the lambda, and the two must be kept in step by hand: the
// lambdas return a DeclaredValue whether they call of_bool, of_int, of_float or of_text, so the
// return type does not show a mismatch.
void declare_engine(platform::Declarations& d) {
    // Animator parameters are not listed one by one. The name asked for goes straight to get_bool
    // at the time of the check, so a new boolean parameter needs no entry here. The lambda does
    // not return an empty optional, so whatever get_bool answers for a name is what the scenario
    // sees.
    d.type<platform::Animator>("Animator")
        .named_fields(Kind::Bool, [](const platform::Animator& a, std::string_view name) -> std::optional<DeclaredValue> {
            return DeclaredValue::of_bool(a.get_bool(name));
        });
    // The first three entries point at data members. The constraints come from a getter as an
    // enum, so they are turned into a word that a scenario can compare, such as "FreezeAll".
    d.type<platform::Rigidbody>("Rigidbody")
        .field("is_kinematic", &platform::Rigidbody::is_kinematic)
        .field("use_gravity", &platform::Rigidbody::use_gravity)
        .field("mass", &platform::Rigidbody::mass)
        .read("constraints", Kind::Text, [](const platform::Rigidbody& b) {
            return DeclaredValue::of_text(constraints_name(b.constraints()));
        });
    d.type<platform::ThirdPersonController>("ThirdPersonController")
        .field("move_speed_multiplier", &platform::ThirdPersonController::move_speed_multiplier)
        .field("walk_speed", &platform::ThirdPersonController::walk_speed);
    // These values exist only behind getters, so they are declared with read instead of a member
    // pointer, and each check calls the getter on the camera it is given.
    d.type<platform::OrbitCamera>("OrbitCamera")
        .read("angle", Kind::Float, [](const platform::OrbitCamera& o) { return DeclaredValue::of_float(o.angle()); })
        .read("reach", Kind::Float, [](const platform::OrbitCamera& o) { return DeclaredValue::of_float(o.reach()); })
        .read("target_in_sight", Kind::Bool,
              [](const platform::OrbitCamera& o) { return DeclaredValue::of_bool(o.target_in_sight()); });
    d.type<platform::CarControls>("CarControls").read("cruising", Kind::Bool, [](const platform::CarControls& c) {
        return DeclaredValue::of_bool(c.cruising());
    });
}

void declare_game(platform::Declarations& d) {
    // Each string repeats the method's spelling exactly, "playWaterSwiming" included. Correcting
    // the spelling in only one place would leave scenarios using a name that no longer matches the
    // method.
    d.type<AudioIM>("AudioIM")
        .operation("playMusic", &AudioIM::playMusic)
        .operation("playWaterSwiming", &AudioIM::playWaterSwiming)
        .operation("playHooting", &AudioIM::playHooting)
        .operation("playButtonClickSound", &AudioIM::playButtonClickSound)
        .operation("playHornClickSound", &AudioIM::playHornClickSound)
        .operation("playFailSound", &AudioIM::playFailSound)
        .operation("playCompleteSound", &AudioIM::playCompleteSound)
        .operation("playLoadingSound", &AudioIM::playLoadingSound);
    // Only operations are declared for this type, so a scenario can trigger these requests through
    // it but has no field here to check afterwards.
    d.type<ZelvoAds>("ZelvoAds")
        .operation("ShowRewardedVideo", &ZelvoAds::ShowRewardedVideo)
        .operation("LoadRewardedVideo", &ZelvoAds::LoadRewardedVideo)
        .operation("ShowInterstitial", &ZelvoAds::ShowInterstitial)
        .operation("ShowSmartBanner", &ZelvoAds::ShowSmartBanner)
        .operation("HideBanner", &ZelvoAds::HideBanner)
        .operation("RateUs", &ZelvoAds::RateUs)
        .operation("MoreApps", &ZelvoAds::MoreApps);
    // The two fields let a scenario check the state that the button methods work beside, without
    // going through the widgets. The operations call the handlers directly, so pointer routing,
    // and with it the question of whether a button is covered, plays no part.
    d.type<Player_Selection_IM>("Player_Selection_IM")
        .field("Checker", &Player_Selection_IM::Checker)
        .field("yes_Load_Level", &Player_Selection_IM::yes_Load_Level)
        .operation("Right_Button_Pressed", &Player_Selection_IM::Right_Button_Pressed)
        .operation("Left_Button_Pressed", &Player_Selection_IM::Left_Button_Pressed)
        .operation("Select_Button_Pressed", &Player_Selection_IM::Select_Button_Pressed)
        .operation("Back_Button_Pressed", &Player_Selection_IM::Back_Button_Pressed);
    d.type<Level_Selection_Script>("Level_Selection_Script")
        .field("yes_Load_Level", &Level_Selection_Script::yes_Load_Level)
        .operation("LoadLevel", &Level_Selection_Script::LoadLevel)
        .operation("Back_Button_Pressed", &Level_Selection_Script::Back_Button_Pressed);
    // activeObjectIdx is a static map keyed by family, so rows of the same family read the same
    // number, and a change made through one row shows in the others.
    d.type<PlayerSelection>("PlayerSelection")
        .read("activeObjectIdx", Kind::Int,
              [](const PlayerSelection& row) {
                  // This row's family's entry, read without adding one.
                  const auto it = PlayerSelection::activeObjectIdx.find(row.Family);
                  // A family without an entry reads as 0, exactly like one whose stored index is
                  // 0, so a check for 0 cannot tell them apart.
                  return DeclaredValue::of_int(it == PlayerSelection::activeObjectIdx.end() ? 0 : it->second);
              })
        .field("vehicleindex", &PlayerSelection::vehicleindex)
        .operation("NextVehicle", &PlayerSelection::NextVehicle)
        .operation("PreviousVehicle", &PlayerSelection::PreviousVehicle)
        .operation("Buy", &PlayerSelection::Buy)
        .operation("Select", &PlayerSelection::Select);
    d.type<Buttons_IM>("Buttons_IM")
        .field("Car_Controls_Avalaible", &Buttons_IM::Car_Controls_Avalaible)
        .operation("Paused_Pressed", &Buttons_IM::Paused_Pressed)
        .operation("Resume_Pressed", &Buttons_IM::Resume_Pressed)
        .operation("Reload_Pressed", &Buttons_IM::Reload_Pressed)
        .operation("Home_Pressed", &Buttons_IM::Home_Pressed)
        .operation("OK_Pressed", &Buttons_IM::OK_Pressed)
        .operation("Nex_Level_Pressed", &Buttons_IM::Nex_Level_Pressed);
    // Only Level is bound as a data member; the rest is asked of the board at the moment of the
    // check. No operation is declared, so scenarios can watch a mission's outcome here but not
    // bring it about through this type.
    d.type<Mission_Board>("Mission_Board")
        .field("Level", &Mission_Board::Level)
        .read("done", Kind::Int,
              [](const Mission_Board& b) { return DeclaredValue::of_int(static_cast<std::int64_t>(b.done_count())); })
        .read("won", Kind::Bool, [](const Mission_Board& b) { return DeclaredValue::of_bool(b.won()); })
        .read("stars", Kind::Int, [](const Mission_Board& b) { return DeclaredValue::of_int(b.stars()); })
        .read("coins_earned", Kind::Int, [](const Mission_Board& b) { return DeclaredValue::of_int(b.coins_earned()); });
    // The mission the beacon stands over, by its analytics code ("" while hidden), and its row.
    d.type<Mission_Beacon>("Mission_Beacon")
        .read("target", Kind::Text,
              [](const Mission_Beacon& b) { return DeclaredValue::of_text(b.target() ? b.target()->Code : ""); })
        .read("row", Kind::Int, [](const Mission_Beacon& b) { return DeclaredValue::of_int(b.target_row()); });
    // Whether the pointer at the screen's edge shows, and which way it points (degrees, 90 = down).
    d.type<Edge_Pointer>("Edge_Pointer")
        .read("showing", Kind::Bool, [](const Edge_Pointer& e) { return DeclaredValue::of_bool(e.showing()); })
        .read("angle", Kind::Float, [](const Edge_Pointer& e) { return DeclaredValue::of_float(e.angle()); });
    // The stored key of the step the first run's hand points at ("" while hidden).
    d.type<Pointing_Hand>("Pointing_Hand").read("showing", Kind::Text, [](const Pointing_Hand& h) {
        return DeclaredValue::of_text(h.showing());
    });
    // The name of the button marked as the choice in force ("" for none).
    d.type<Choice_Mark>("Choice_Mark").read("marked", Kind::Text, [](const Choice_Mark& m) {
        // marked() may return null, so it is tested before the name is read through it.
        return DeclaredValue::of_text(m.marked() != nullptr ? m.marked()->name() : std::string());
    });
    // Whole seconds of play in the park on the day counted, as the park counts them now.
    d.type<Play_Time_Clock>("Play_Time_Clock").read("played", Kind::Int, [](const Play_Time_Clock& c) {
        // Rounds down, so a second counts only once it is complete: 59.9 reads as 59, and 60
        // appears at 60.0.
        return DeclaredValue::of_int(static_cast<std::int64_t>(std::floor(c.played())));
    });
    d.type<Spin_Wheel>("Spin_Wheel")
        .read("spinning", Kind::Bool, [](const Spin_Wheel& w) { return DeclaredValue::of_bool(w.spinning()); });
    // The wait for the next paid spin, in whole seconds of play.
    d.type<Spin_Wheel_Clock>("Spin_Wheel_Clock").read("seconds_left", Kind::Int, [](const Spin_Wheel_Clock& c) {
        // Rounds to the nearest second, unlike the played time above: 59.5 reads as 60 and 59.4 as
        // 59. A reading of 0 can therefore still leave just under half a second to wait.
        return DeclaredValue::of_int(std::llround(c.remaining()));
    });
}

}  // namespace

const platform::Declarations& game_declarations() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together. Later calls return the same object, so the reference stays valid until the
    // program's static objects are destroyed. The lambda lets the table be filled step by step and
    // still be const afterwards.
    static const platform::Declarations declared = [] {
        platform::Declarations d;
        declare_engine(d);
        declare_game(d);
        return d;
    }();
    return declared;
}
