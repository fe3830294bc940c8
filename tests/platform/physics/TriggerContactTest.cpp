/*
 * Tests which enter and exit callbacks a trigger produces, in which order, and what callbacks may
 * do to the scene while contacts are being delivered. The table-driven tests share one scene:
 * SetUp() builds and loads it from the case's flags, the case's script moves objects and runs
 * steps, and the recorders append lines to the shared journal. The journal is then compared whole
 * with the expected list, so an extra, missing or reordered line fails. A separate test at the end
 * builds its own scene for a trigger carried by a moving body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsQueries.h"

namespace {

using platform::Collider;
using platform::GameObject;
using platform::Vec3;

// Declared ahead because the two types need each other: a case's script takes the fixture, and the
// fixture takes the case as its parameter.
class TriggerContacts;

// One row of the table: flags that shape the scene before it loads, a script run after loading,
// and the full journal it must leave.
struct TriggerCase {
    const char* name;
    bool second_zone;   // "Zone2", a trigger sphere, also at the origin
    bool mover_trigger; // the mover's own collider is a trigger too
    bool mover_hidden;  // the mover is built inactive, as the characters not chosen are
    std::function<void(TriggerContacts&)> script;
    std::vector<std::string> expected;
};

// "Zone" is a trigger box of 2 m at the origin; "Mover" a kinematic sphere
// tagged "Player" that starts 5 m to the right; "Ground" is a static box
// that overlaps the zone for the whole test and, having no body, must never
// show up in the journal.
class TriggerContacts : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {
public:
    void SetUp() override {
        const TriggerCase& c = GetParam();
        // The case is captured by copy, so the builder stored in the fixture owns what it reads
        // whenever a load runs it.
        build = [this, c](platform::Scene& s) {
            auto& zone = s.create("Zone");
            zone.set_tag("Zone");
            box(zone, {2, 2, 2}, true);
            // Kept so that a script can hang an action on the zone's enter. The pointer is good
            // only while this "Zone" exists, which ends when another scene replaces this one.
            zone_recorder = &zone.add_component<ContactRecorder>(journal);

            auto& mover = s.create("Mover");
            mover.set_tag("Player");
            // The zone reaches from x = -1 to 1 and the sphere has radius 0.25, so contact begins
            // at x = 1.25 and the start at 5 is well clear.
            mover.transform().set_local_position({5, 0, 0});
            sphere(mover, 0.25f, c.mover_trigger);
            kinematic(mover);
            mover.add_component<ContactRecorder>(journal);
            // Switched off last, once the collider, body and recorder are in place, so showing it
            // later needs nothing but set_active(true).
            if (c.mover_hidden) mover.set_active(false);

            auto& ground = s.create("Ground");
            // Its top is at -1.0 + 0.2 = -0.8 and the zone's bottom at -1, so the two overlap by
            // 0.2 m.
            ground.transform().set_local_position({0, -1.0f, 0});
            box(ground, {10, 0.4f, 10});
            ground.add_component<ContactRecorder>(journal);

            if (c.second_zone) {
                auto& zone2 = s.create("Zone2");
                zone2.set_tag("Zone2");
                sphere(zone2, 1.0f, true);
                zone2.add_component<ContactRecorder>(journal);
            }
        };
        load();
    }

    void move(const std::string& name, Vec3 p) { object(name).transform().set_position(p); }
    // A divider in the journal: it pins lines to the steps before or after it, which the plain
    // order of lines could not show.
    void mark() { journal.push_back("--"); }

    ContactRecorder* zone_recorder = nullptr;
};

// These strings must stay above kCases, which copies them during static initialisation; within one
// source file that runs from top to bottom.
const std::string kZoneEnter = "Zone enter Mover:Player";
const std::string kMoverEnter = "Mover enter Zone:Zone";
const std::string kZoneExit = "Zone exit Mover:Player";
const std::string kMoverExit = "Mover exit Zone:Zone";

const TriggerCase kCases[] = {
    {"WalkingThroughEntersOnceAndExitsOnce", false, false, false,
     [](TriggerContacts& t) {
         // Half a metre a step from x = 3 to x = -3: about five steps inside.
         for (int i = 0; i <= 12; ++i) {
             // Of the 13 positions, those with |x| below 1.25 are 1, 0.5, 0, -0.5 and -1. The
             // steps spent inside must not repeat the enter.
             t.move("Mover", {3.0f - 0.5f * static_cast<float>(i), 0, 0});
             t.steps(1);
         }
         // Extra steps outside would bring a repeated exit to light.
         t.steps(3);
     },
     {kZoneEnter, kMoverEnter, kZoneExit, kMoverExit}},
    {"TeleportInEntersAtTheNextStep", false, false, false,
     [](TriggerContacts& t) {
         // The mover first settles outside, so the enter after the mark can come only from the
         // jump.
         t.steps(2);
         t.move("Mover", {0, 0, 0});
         // Tells the world that the change of position was a jump. The enter must then arrive
         // within the single step between the two marks.
         t.world().on_teleported(t.object("Mover"));
         t.mark();
         t.steps(1);
         t.mark();
         t.steps(3);
     },
     {"--", kZoneEnter, kMoverEnter, "--"}},
    {"ActivationInsideEnters", false, false, false,
     [](TriggerContacts& t) {
         t.object("Mover").set_active(false);
         t.move("Mover", {0, 0, 0});
         // The mover lies inside the zone but inactive; the first expected line being the mark
         // shows that it stays unnoticed.
         t.steps(3);
         t.mark();
         t.object("Mover").set_active(true);
         t.steps(1);
     },
     {"--", kZoneEnter, kMoverEnter}},
    {"BuiltHiddenThenShownInsideEnters", false, false, true,
     [](TriggerContacts& t) {
         t.move("Mover", {0, 0, 0});
         // Unlike the case above, this mover was never active before, so its first activation must
         // bring it into the world.
         t.steps(3);
         t.mark();
         t.object("Mover").set_active(true);
         t.steps(1);
         t.mark();
         // Leaving after a late activation must give the usual pair of exits.
         t.move("Mover", {5, 0, 0});
         t.steps(1);
     },
     {"--", kZoneEnter, kMoverEnter, "--", kZoneExit, kMoverExit}},
    {"DeactivationEndsWithoutExitAndReactivationEntersAgain", false, false, false,
     [](TriggerContacts& t) {
         t.move("Mover", {0, 0, 0});
         t.steps(2);
         t.mark();
         t.object("Mover").set_active(false);
         // Neither side hears an exit: the two marks stand next to each other in the expected
         // journal.
         t.steps(3);
         t.mark();
         t.object("Mover").set_active(true);
         t.steps(1);
     },
     {kZoneEnter, kMoverEnter, "--", "--", kZoneEnter, kMoverEnter}},
    {"SwitchedOffAndOnWithoutAStepEntersAgain", false, false, false,
     [](TriggerContacts& t) {
         t.move("Mover", {0, 0, 0});
         t.steps(2);
         t.mark();
         // Off and on again with no step between. The old contact must still count as ended, or
         // the second pair of enters would be missing.
         t.object("Mover").set_active(false);
         t.object("Mover").set_active(true);
         t.steps(1);
     },
     {kZoneEnter, kMoverEnter, "--", kZoneEnter, kMoverEnter}},
    {"DeactivatingTheTriggerEndsWithoutExit", false, false, false,
     [](TriggerContacts& t) {
         t.move("Mover", {0, 0, 0});
         t.steps(2);
         // The contact ends with the zone's deactivation, so the mover's departure afterwards has
         // nothing left to exit.
         t.object("Zone").set_active(false);
         t.move("Mover", {5, 0, 0});
         t.steps(3);
     },
     {kZoneEnter, kMoverEnter}},
    {"DestroyingEndsWithoutExit", false, false, false,
     [](TriggerContacts& t) {
         t.move("Mover", {0, 0, 0});
         t.steps(2);
         t.mark();
         t.scene().destroy(t.object("Mover"));
         // The surviving zone gets no exit for an object that was destroyed, in this step or the
         // two after.
         t.steps(3);
     },
     {kZoneEnter, kMoverEnter, "--"}},
    {"EachCallbackSeesTheTagAsItIsThen", false, false, false,
     [](TriggerContacts& t) {
         // A trigger that fires once retags itself; the other side already sees that.
         t.zone_recorder->on_enter_do = [&t](Collider&) { t.object("Zone").set_tag("Untagged"); };
         t.move("Mover", {0, 0, 0});
         t.steps(1);
         // The tag is read when a line is written: the zone's enter still says "Player", while its
         // exit says "Swimmer".
         t.object("Mover").set_tag("Swimmer");
         t.move("Mover", {5, 0, 0});
         t.steps(1);
     },
     {kZoneEnter, "Mover enter Zone:Untagged", "Zone exit Mover:Swimmer", "Mover exit Zone:Untagged"}},
    {"DeactivatingTheOtherSkipsItsPendingContacts", true, false, false,
     [](TriggerContacts& t) {
         bool once = true;
         // `mutable` lets the stored lambda clear its own copy of `once`. The first enter switches
         // the mover off; the enter after reactivation leaves it on.
         t.zone_recorder->on_enter_do = [&t, once](Collider& other) mutable {
             if (once) other.game_object().set_active(false);
             once = false;
         };
         t.move("Mover", {0, 0, 0});
         // The first step finds four callbacks due, two for each zone. The zone's own comes first
         // and hides the mover, so the other three are dropped and one line remains. After
         // reactivation all four arrive.
         t.steps(3);
         t.mark();
         t.object("Mover").set_active(true);
         t.steps(1);
     },
     {kZoneEnter, "--", kZoneEnter, kMoverEnter, "Zone2 enter Mover:Player", "Mover enter Zone2:Zone2"}},
    {"DestroyingTheOtherInACallbackSkipsIt", true, false, false,
     [](TriggerContacts& t) {
         // As above but for good: the mover's own callback and both for "Zone2" are dropped, and
         // later steps add nothing.
         t.zone_recorder->on_enter_do = [&t](Collider& other) { t.scene().destroy(other.game_object()); };
         t.move("Mover", {0, 0, 0});
         t.steps(3);
     },
     {kZoneEnter}},
    {"ACallbackThatLoadsASceneLetsTheStepFinish", false, false, false,
     [](TriggerContacts& t) {
         // The mover's enter is still expected after this request, so the old scene has to last
         // until the contacts of the step are delivered.
         t.zone_recorder->on_enter_do = [&t](Collider&) { t.engine.scenes().load_scene("Other"); };
         t.move("Mover", {0, 0, 0});
         t.steps(1);
         // Asks for the scene afresh, since the one the script started with has been replaced by
         // now.
         t.journal.push_back("scene " + t.scene().name());
         t.steps(2);
     },
     {kZoneEnter, kMoverEnter, "scene Other"}},
    {"ACallbackMayAddCollidersAndQueryTheWorld", false, false, false,
     [](TriggerContacts& t) {
         t.zone_recorder->on_enter_do = [&t](Collider&) {
             auto& spawned = t.scene().create("Spawned");
             // Placed at the origin, where the mover already is, yet its enter is due only in the
             // next step, after the mark. It overlaps the zone too, but neither has a body, so no
             // line is expected between them.
             TriggerContacts::box(spawned, {1, 1, 1}, true);
             spawned.add_component<ContactRecorder>(t.journal);
             // The world takes the new collider in at once for a query.
             const auto hit = platform::raycast_down(t.scene(), {3, 5, 0}, 10.0f);
             // The ray at x = 3 passes beside the zone and meets the ground's top at y = -0.8.
             // Tenths as an integer keep the text free of float digits: "ground at -8".
             t.journal.push_back(hit ? "ground at " + std::to_string(static_cast<int>(hit->point.y * 10)) : "no ground");
         };
         t.move("Mover", {0, 0, 0});
         t.steps(1);
         t.mark();
         t.steps(1);
     },
     {kZoneEnter, "ground at -8", kMoverEnter, "--", "Spawned enter Mover:Player", "Mover enter Spawned:Untagged"}},
    {"TwoTriggersReportEachOtherOnce", false, true, false,
     [](TriggerContacts& t) {
         // With triggers on both sides the pair could be reported twice; one enter and one exit
         // for each object is the rule.
         t.move("Mover", {0, 0, 0});
         t.steps(3);
         t.move("Mover", {5, 0, 0});
         t.steps(1);
     },
     {kZoneEnter, kMoverEnter, kZoneExit, kMoverExit}},
};

// SetUp() has loaded the scene by now, so the script starts with its objects in place and an empty
// journal.
TEST_P(TriggerContacts, Journal) {
    GetParam().script(*this);
    EXPECT_EQ(journal, GetParam().expected);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerContacts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// A trigger carried by a car (a child of its dynamic body) follows the car and
// tells both its own object and the car's.
TEST_F(PhysicsFixture, TriggerOnAChildOfABodyFollowsItAndTellsTheBodysObject) {
    // This fixture's SetUp() loads nothing, so the scene is assigned here and load() has to
    // follow.
    build = [this](platform::Scene& s) {
        auto& car = s.create("Car");
        box(car, {1, 1, 1});
        auto& rb = car.add_component<platform::Rigidbody>(10.0f);
        // Without gravity or damping the speed stays at 5 m/s, which makes the final x of 15 and
        // the order of contacts predictable.
        rb.use_gravity = false;
        rb.set_velocity({5, 0, 0});
        rb.linear_damping = 0.0f;
        car.add_component<ContactRecorder>(journal);
        // The area gets no body of its own; as a child of "Car" it moves with the car's.
        auto& area = s.create("Car_Area", &car);
        area.set_tag("Car");
        box(area, {2, 2, 2}, true);
        area.add_component<ContactRecorder>(journal);

        auto& zone = s.create("Right_Env_Trigger");
        zone.set_tag("Right_Env");
        // The zone spans x = 9.5 to 10.5. The area reaches it with the car at 8.5 and the car's
        // box at 9; the box leaves at 11 and the area at 11.5, all several 0.1 m steps apart.
        zone.transform().set_local_position({10, 0, 0});
        box(zone, {1, 4, 4}, true);
        zone.add_component<ContactRecorder>(journal);
    };
    load();
    steps(150);  // 5 m/s for 3 s: through the zone and out again
    EXPECT_NEAR(object("Car").transform().position().x, 15.0f, 0.01f);
    // The area (2 m) meets the zone before the car's own box (1 m) and leaves it after.
    const std::vector<std::string> expected{
        "Car_Area enter Right_Env_Trigger:Right_Env", "Car enter Right_Env_Trigger:Right_Env",
        "Right_Env_Trigger enter Car_Area:Car",       "Right_Env_Trigger enter Car:Untagged",
        "Car enter Right_Env_Trigger:Right_Env",      "Right_Env_Trigger exit Car:Untagged",
        "Car exit Right_Env_Trigger:Right_Env",       "Car_Area exit Right_Env_Trigger:Right_Env",
        "Car exit Right_Env_Trigger:Right_Env",       "Right_Env_Trigger exit Car_Area:Car"};
    // A contact of the area tells three objects: the area, the car and the zone. One of the car's
    // own box tells only the car and the zone. Hence "Car enter" stands twice, and there are ten
    // lines in total.
    EXPECT_EQ(journal, expected);
}

}  // namespace
