/*
 * Builds scenes that lack something a gameplay script looks up, then checks that the error log
 * names it and that the rest still runs. The first two tests switch off one option of MiniPark and
 * inspect the park straight after it is built. The third assembles a bare scene in a TestWorld,
 * puts a player through trigger events and reads the collected errors at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MiniPark.h"
#include "TestWorld.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/Ghora_Point_IM.h"
#include "gameplay/Lift_Up_Taker.h"
#include "gameplay/Player_Script.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

// Scenes built without what the components look up when they start: each
// fault is named in the error log and play goes on.
namespace {

// Matches a fragment inside any one message, so the wording around an object's name may change. An
// empty list gives false.
bool has_error(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

TEST(SceneFaults, NoMissionsHolderIsReportedAndTheLevelStillStarts) {
    MiniPark park({.max_levels = 4, .tag_missions = false});
    EXPECT_TRUE(has_error(park.error_log(), "Missions_Holder"));
    EXPECT_EQ(park.gm().Missions, nullptr);
    EXPECT_TRUE(park.gm().Missions_Holder.empty());
    // The search below compares whole lines, so the spacing of this message has to match exactly,
    // unlike the fragments used for errors.
    const auto log = park.plain_log();
    EXPECT_NE(std::find(log.begin(), log.end(), "gameplay loaded level =3"), log.end());
}

TEST(SceneFaults, NoFinishObjectIsReportedAndNothingIsShown) {
    // Two figures are asked for so that there is something to show; with the default options
    // Horse_Figure0 does become active.
    MiniPark park({.horse_figures = 2, .tag_figures = false});
    EXPECT_TRUE(has_error(park.error_log(), "Finish"));
    EXPECT_FALSE(park.active("Horse_Figure0"));
}

TEST(SceneFaults, ACharacterWithoutItsHolderOrControllersIsReportedAndDoesNotCrash) {
    TestWorld world;
    world.set_scenes({{"Bare", [](platform::Scene& scene) {
                         auto& text = scene.create("Appreciation_Text")
                                          .add_component<platform::Text>(platform::Rect{}, "");
                         auto& lift = scene.create("Lift").add_component<Lift_Up_Taker>();
                         lift.Up_Taker = scene.create("Up_Taker");
                         for (const char* tag : {"Car", "Swim_Area", "Slide_Point_One"}) {
                             auto& area = scene.create(std::string(tag) + "_Trigger");
                             area.set_tag(tag);
                             area.add_component<platform::Collider>(
                                 platform::ColliderShape::Box, platform::Vec3{1, 1, 1}, true);
                         }
                         auto& p = scene.create("Dummy1").add_component<Player_Script>();
                         p.Appreciation_Text = text;
                         p.Lift_Up_Taker_Obj = lift;
                         // Loops over pointers so that the assignment reaches the player's own
                         // members; each object is named by what its field reports.
                         for (auto* field : {&p.Add_Panel, &p.joystick_Controls, &p.Right_Env,
                                             &p.Left_Env, &p.Lower_Env, &p.Upper_Env,
                                             &p.Fail_Dialogue}) {
                             *field = scene.create(field->field());
                         }
                     }}});
    world.load("Bare");
    world.frames(1);
    platform::Scene& scene = world.scene();
    auto& player = *scene.find("Dummy1")->get_component<Player_Script>();
    // The handlers are called directly, so the outcome does not depend on physics moving the
    // player into the areas.
    for (const char* name : {"Car_Trigger", "Swim_Area_Trigger", "Slide_Point_One_Trigger"}) {
        auto& area = *scene.find(name)->get_component<platform::Collider>();
        player.on_trigger_enter(area);
        player.on_trigger_exit(area);
    }
    // Work that the handlers put off to later frames also gets to run in the bare scene before the
    // errors are read.
    world.frames(200);
    const std::vector<std::string> errors = world.errors();
    EXPECT_TRUE(has_error(errors, "Dummy1"));
    EXPECT_TRUE(has_error(errors, "Script_Holder"));
}

}  // namespace
