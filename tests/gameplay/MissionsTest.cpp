/*
 * Checks the level missions, their rewards and stars, the free-play ride payments and the stored
 * wait of the spin wheel. Tests ride through the controller's handlers or place objects by hand,
 * then run frames so that the park's components notice, and read the result from the checklist,
 * the store, the log and the recorded events. The scene can be reloaded within one world, which
 * gives a new try on the same store. The remaining level time is the static
 * MainScript::targetTime, which several tests set to reach a given moment quickly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "KillPoints.h"
#include "ParkWorld.h"
#include "TempDir.h"
#include "audio/AudioIM.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/MainScript.h"
#include "gameplay/Mission.h"
#include "gameplay/Mission_Board.h"
#include "gameplay/Ride_Rewards.h"
#include "gameplay/Spin_Wheel_Clock.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// Seconds a ride must last to count. Tests add 0.1 to be clearly past it and subtract 0.1 to stay
// clearly short of it.
constexpr float kRide = 3.0f;

// The level road's park at one level, played through the controller's own
// handlers and by putting the child where a walk would take it.
class LevelPark : public ParkWorld {
public:
    // The child's number picks the objects the tests name: child 2 is "Dummy2", and its figure on
    // the slides is "Blue_Ty_Dummy".
    explicit LevelPark(int level, int child = 2)
        : ParkWorld({.scene = "Game_Play_Scene", .selected_gun = child, .max_levels = level}) {}

    Game_Play_IM& gm() { return *obj("Script_Holder").get_component<Game_Play_IM>(); }
    Mission_Board& board() { return *obj("Mission_Board").get_component<Mission_Board>(); }
    MainScript& timer() { return *scene().find_components<MainScript>().front(); }
    // A key that was never written reads as 0, which the tests use to show that nothing was
    // stored.
    std::int32_t store(const char* key) { return engine().store().get_int(key); }
    std::string text(const std::string& path) { return obj(path).get_component<platform::Text>()->text; }
    const std::vector<std::string>& events() {
        // The cast is to a reference, so it throws if the engine's analytics is not the recording
        // kind, and the test fails there.
        return dynamic_cast<platform::RecordingAnalytics&>(engine().analytics()).events();
    }
    // Keeps the lines that begin with one of the two phrases; rfind from position 0 matches only
    // at the start. The log belongs to the world, not the scene, so lines from tries before a
    // reload are included.
    std::vector<std::string> done_log() {
        std::vector<std::string> out;
        for (const std::string& line : plain_log()) {
            if (line.rfind("Mission done", 0) == 0 || line.rfind("Level won", 0) == 0) out.push_back(line);
        }
        return out;
    }
    // The parameter hides the member function of the same name, hence this->seconds. The frame
    // after getting out lets the park run once with nobody riding, so that two calls in a row are
    // two rides.
    void ride_horses(double seconds) {
        gm().Ghoora_Jhoola_Ger_In_Pressed();
        this->seconds(seconds);
        gm().Ghoora_Jhoola_Ger_Out_Pressed();
        frames(1);
    }
    void ride_swing(double seconds) {
        gm().Horizontal_Jhoola_Get_In_Pressed();
        this->seconds(seconds);
        gm().Horizontal_Jhoola_Get_Out_Pressed();
        frames(1);
    }
};

TEST(LevelTable, EachLevelHasItsMissionsOnTheChecklistInTwoOrThreeWords) {
    // Entry level - 1 is the expected number of missions; level 4, for example, has 4 and level 9
    // has 6.
    const std::size_t counts[] = {2, 3, 3, 4, 4, 5, 5, 5, 6, 6};
    std::set<std::string> kinds;
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelPark park(level);
        EXPECT_EQ(park.scene().unset_references(), std::vector<std::string>{});
        EXPECT_EQ(park.error_log(), std::vector<std::string>{});
        const auto& missions = park.gm().Missions_Holder;
        // Stops the test on a mismatch, because the rows below are looked up by mission index and
        // a missing one would only add confusing failures.
        ASSERT_EQ(missions.size(), counts[level - 1]);
        EXPECT_EQ(park.text("Mission_List/Level_Title"), "Level " + std::to_string(level));
        EXPECT_EQ(park.text("Count_Text"), "0 / " + std::to_string(missions.size()));
        for (std::size_t i = 0; i < missions.size(); ++i) {
            const Mission* m = missions[i]->get_component<Mission>();
            ASSERT_NE(m, nullptr) << missions[i]->name();
            // Row i shows mission i. The other tests rely on this order when they name a row.
            EXPECT_EQ(park.text("Mission_List/Row" + std::to_string(i) + "/Label"), m->Label);
            // Words are counted as spaces plus one: "Ride the horses" has two spaces and so three
            // words.
            const auto words = 1 + std::count(m->Label.begin(), m->Label.end(), ' ');
            EXPECT_GE(words, 2) << m->Label;
            EXPECT_LE(words, 3) << m->Label;
            EXPECT_GT(m->Reward, 0) << m->Label;
            EXPECT_FALSE(park.active("Mission_List/Row" + std::to_string(i) + "/Tick"));
            // Gathered over all ten levels for the check after the loop; being a set, it holds
            // each code once however many levels use it.
            kinds.insert(m->Code);
        }
        EXPECT_FALSE(park.active("Win_Panel"));
    }
    // Between them the levels ask for every kind of goal.
    for (const char* code : {"Ride_Horses", "Ride_Swing", "Drive_To_Gate", "Drive_To_Circus", "Drive_To_Wheel",
                             "Drive_To_Village", "Slide_1", "Slide_2", "Slide_3", "Swim", "Lift_To_Top",
                             "Visit_Circus", "Visit_Wheel", "Visit_Village", "Visit_Gate"}) {
        EXPECT_EQ(kinds.count(code), 1u) << code;
    }
}

TEST(LevelTable, ALevelNumberWithoutARowGivesTheTimerAloneAndFreePlayNoChecklist) {
    // One number just below the table, one just above it and one negative.
    for (const int level : {0, 11, -3}) {
        LevelPark park(level);
        EXPECT_TRUE(park.gm().Missions_Holder.empty()) << level;
        EXPECT_TRUE(park.scene().find_all_named("Mission_List").empty());
        EXPECT_TRUE(park.scene().find_all_named("Win_Panel").empty());
        EXPECT_EQ(park.error_log(), std::vector<std::string>{});
    }
    // A park built without a level is free play: the objects for ride rewards and coins are there,
    // and the checklist is not.
    ParkWorld free_play;
    EXPECT_TRUE(free_play.scene().find_all_named("Mission_List").empty());
    EXPECT_EQ(free_play.scene().find_all_named("Ride_Rewards").size(), 1u);
    EXPECT_EQ(free_play.scene().find_all_named("Coin_Counter").size(), 1u);
}

TEST(Missions, ARideCountsAfterThreeSecondsOnItOnceAndPaysAtOnce) {
    LevelPark park(1);
    AudioIM& audio = *park.obj("Script_Holder").get_component<AudioIM>();
    // Sounds are compared with a count taken beforehand, so plays during start-up do not matter.
    const int chimes = audio.StreetLightSource->play_count();
    // Two short rides do not add up to one.
    park.ride_horses(2.0);
    park.ride_horses(2.0);
    EXPECT_EQ(park.board().done_count(), 0u);
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    // 2.9 seconds into the ride nothing may count; the next step brings it to 3.1 seconds, and the
    // rider is still on. The reward therefore does not wait for getting out.
    park.seconds(kRide - 0.1);
    EXPECT_EQ(park.board().done_count(), 0u);
    park.seconds(0.2);
    EXPECT_EQ(park.board().done_count(), 1u);
    // On level 1 the swing is row 0 and the horses are row 1.
    EXPECT_TRUE(park.active("Mission_List/Row1/Tick"));
    EXPECT_FALSE(park.active("Mission_List/Row0/Tick"));
    EXPECT_TRUE(park.active("Mission_List/Row1/Pop"));
    EXPECT_EQ(park.text("Mission_List/Row1/Pop"), "+40");
    EXPECT_EQ(park.text("Count_Text"), "1 / 2");
    EXPECT_EQ(park.store("TotalEarning"), 40);
    // The event name is made of the level number and the mission's code, not its label.
    EXPECT_EQ(park.events().back(), "mission_done_level_1_Ride_Horses");
    EXPECT_EQ(audio.StreetLightSource->play_count(), chimes + 1) << "no chime for the tick";
    // Riding on, or again, ticks nothing more.
    park.seconds(5.0);
    park.gm().Ghoora_Jhoola_Ger_Out_Pressed();
    park.ride_horses(4.0);
    EXPECT_EQ(park.board().done_count(), 1u);
    EXPECT_EQ(park.store("TotalEarning"), 40);
    EXPECT_EQ(park.done_log(), std::vector<std::string>{"Mission done: Ride the horses (+40 coins)"});
    // The pop rises, fades and goes.
    park.seconds(1.5);
    EXPECT_FALSE(park.active("Mission_List/Row1/Pop"));
}

// The same row must tick for both kinds of swing, each tried in a new park so that one tick cannot
// stand in for the other.
TEST(Missions, EitherSwingCounts) {
    for (const bool pendulum : {false, true}) {
        LevelPark park(1);
        if (pendulum) {
            park.gm().Peengh_Jhoola_Ger_In_Pressed();
        } else {
            park.gm().Horizontal_Jhoola_Get_In_Pressed();
        }
        park.seconds(kRide + 0.1);
        EXPECT_TRUE(park.active("Mission_List/Row0/Tick")) << pendulum;
    }
}

TEST(Missions, TheCarCountsInItsZoneOnlyWhileItIsDriven) {
    LevelPark park(5);  // circus by car, horses, the wheel's zone, a swing
    // Parked and pushed into the zone, it does not count.
    park.put("Car", {0, 0, 70});
    park.frames(2);
    EXPECT_FALSE(park.active("Mission_List/Row0/Tick"));
    // The car leaves the zone before boarding, so that it enters the zone again while being
    // driven.
    park.put("Car", {12, 0, -12});
    park.frames(2);
    park.gm().Get_In_Pressed();
    park.frames(2);
    park.put("Car", {0, 0, 70});
    park.frames(2);
    EXPECT_TRUE(park.active("Mission_List/Row0/Tick"));
    // The car mission pays 60, where the rides on level 1 pay 40: the reward belongs to the
    // mission.
    EXPECT_EQ(park.store("TotalEarning"), 60);
    // The child's own visit: standing inside the zone's area.
    park.gm().Exit_Button_Pressed();
    park.frames(1);
    EXPECT_FALSE(park.active("Mission_List/Row2/Tick"));
    // The two positions, 39.5 and 40.5, lie on either side of the zone's edge at x = 40, so the
    // test fixes where the visit begins to count.
    park.put("Dummy2", {39.5f, 0, 0});
    park.frames(2);
    EXPECT_FALSE(park.active("Mission_List/Row2/Tick"));
    park.put("Dummy2", {40.5f, 0, 0});
    park.frames(2);
    EXPECT_TRUE(park.active("Mission_List/Row2/Tick"));
}

TEST(Missions, TheLiftCountsAtTheTopWithTheChildInTheCabin) {
    LevelPark park(4);  // lift, orange slide, swim, a swing
    GameObject& cabin = park.obj("Up_Taker");
    Vec3 top = cabin.transform().local_position();
    // Only the height changes; the cabin's other local coordinates are kept as the scene built
    // them.
    top.y = 12.0f;
    cabin.transform().set_local_position(top);
    park.frames(2);
    EXPECT_FALSE(park.active("Mission_List/Row0/Tick")) << "the cabin went up without the child";
    // Back down, and up with the child standing in it.
    top.y = 0.0f;
    cabin.transform().set_local_position(top);
    // A frame with the cabin at the bottom, so that the second trip starts from a noticed return
    // and not from the empty cabin at the top.
    park.frames(1);
    park.put("Dummy2", cabin.transform().position() + Vec3{0.5f, 0.05f, 0.5f});
    park.frames(1);
    top.y = 11.9f;
    cabin.transform().set_local_position(top);
    // The child is placed again after every move of the cabin, since setting the cabin's position
    // by hand does not carry the child along.
    park.put("Dummy2", cabin.transform().position() + Vec3{0.5f, 0.05f, 0.5f});
    park.frames(2);
    EXPECT_FALSE(park.active("Mission_List/Row0/Tick")) << "not at the top yet";
    // From 11.9 to 12: only the full height counts as the top.
    top.y = 12.0f;
    cabin.transform().set_local_position(top);
    park.put("Dummy2", cabin.transform().position() + Vec3{0.5f, 0.05f, 0.5f});
    park.frames(2);
    EXPECT_TRUE(park.active("Mission_List/Row0/Tick"));
}

TEST(Missions, ASlideCountsWhenItsOwnFigureLandsInThePool) {
    LevelPark park(4);
    // The blue slide's figure going down and away is not the orange slide.
    park.obj("Slide1/Blue_Ty_Dummy").set_active(true);
    park.frames(2);
    park.obj("Slide1/Blue_Ty_Dummy").set_active(false);
    park.frames(2);
    EXPECT_FALSE(park.active("Mission_List/Row1/Tick"));
    park.obj("Slide2/Blue_Ty_Dummy").set_active(true);
    // The figure must be seen active before it goes, because its change from shown to hidden is
    // what counts as the landing.
    park.frames(2);
    EXPECT_FALSE(park.active("Mission_List/Row1/Tick")) << "counted before the landing";
    park.obj("Slide2/Blue_Ty_Dummy").set_active(false);
    park.frames(1);
    EXPECT_TRUE(park.active("Mission_List/Row1/Tick"));
}

TEST(Missions, ASwimCountsAfterThreeSecondsInTheWater) {
    LevelPark park(3);  // swim, the circus, horses
    // The animator's flag stands in for being in the water, so the child need not be moved into
    // the pool.
    platform::Animator& animator = *park.obj("Dummy2").get_component<platform::Animator>();
    animator.set_bool("Swim_Area", true);
    park.seconds(2.0);
    animator.set_bool("Swim_Area", false);
    park.frames(1);
    animator.set_bool("Swim_Area", true);
    park.seconds(2.0);
    // Twice 2 seconds with a single frame out of the water between them: the count starts again
    // and does not add up to 4.
    EXPECT_FALSE(park.active("Mission_List/Row0/Tick"));
    // Brings the unbroken second swim to 3.1 seconds.
    park.seconds(1.1);
    EXPECT_TRUE(park.active("Mission_List/Row0/Tick"));
}

TEST(MissionBoard, StarsGoByTheTimeLeft) {
    struct Case {
        float used;
        std::int32_t stars;
    };
    // Level 1: 110 s, par 60.
    for (const Case c : {Case{10, 3}, Case{60, 3}, Case{60.5f, 2}, Case{85, 2}, Case{85.5f, 1}, Case{109, 1}}) {
        EXPECT_EQ(Mission_Board::stars_for(c.used, 110, 60), c.stars) << c.used;
    }
}

TEST(MissionBoard, TheLastMissionWinsTheLevelAndTheLimitNoLongerEndsIt) {
    LevelPark park(1);
    // Finishes the first of the level's two missions, so that the horses are the last one.
    park.ride_swing(kRide + 0.1);
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    ASSERT_TRUE(park.board().won());
    EXPECT_FALSE(park.timer().Time_Addi_Stopper);
    // Winning stops game time, yet the panel and stars below still arrive as seconds pass, so
    // their delays do not depend on the time scale.
    EXPECT_FLOAT_EQ(park.engine().time().time_scale(), 0.0f);
    EXPECT_EQ(park.board().stars(), 3);
    EXPECT_EQ(park.store("Level_Stars_1"), 3);
    // Two missions at 40 make 80, the win adds 50 and three new stars add 50 each: 80 + 50 + 150 =
    // 280.
    EXPECT_EQ(park.store("TotalEarning"), 280);
    EXPECT_EQ(park.board().coins_earned(), 280);
    EXPECT_EQ(park.events().back(), "level_completed_Level_1");
    // What would stay in the way of the panel goes; the panel and its stars come in turn.
    for (const char* away : {"Joystick", "pause_Button", "Horse_Out"}) {
        EXPECT_FALSE(park.active(away)) << away;
    }
    EXPECT_FALSE(park.active("Win_Panel"));
    EXPECT_TRUE(park.active("Mission_List/Row1/Pop")) << "the last tick's coins are seen";
    AudioIM& audio = *park.obj("Script_Holder").get_component<AudioIM>();
    const int jingles = audio.CompleteClickSource->play_count();
    // Just past the delay only the first star is out; two star intervals later the third is too.
    park.seconds(Mission_Board::kPanelDelay + 0.05);
    EXPECT_TRUE(park.active("Win_Panel"));
    EXPECT_EQ(audio.CompleteClickSource->play_count(), jingles + 1) << "the panel comes without its jingle";
    EXPECT_FALSE(park.active("Mission_List"));
    EXPECT_EQ(park.text("Win_Coins"), "+280 coins");
    EXPECT_TRUE(park.active("Win_Star0"));
    EXPECT_FALSE(park.active("Win_Star1"));
    park.seconds(2 * Mission_Board::kStarInterval);
    EXPECT_TRUE(park.active("Win_Star2"));
    // Long past the limit: no time-up panel over the win.
    park.engine().time().set_time_scale(1.0f);
    // 120 seconds is more than the level's whole 110, whatever was left at the win.
    park.seconds(120);
    EXPECT_FALSE(park.active("Time_Up"));
    EXPECT_TRUE(park.active("Win_Panel"));
}

TEST(MissionBoard, StarsBeyondTheBestPayTheirBonusOnceAndTheBestStays) {
    LevelPark park(1);
    struct Play {
        float time_left;  // of 110 s when the last mission is done
        std::int32_t stars;
        std::int32_t coins;  // missions 80 the first time only, every win 50, each new star 50
        std::int32_t best;
    };
    std::int32_t total = 0;
    // Played in this order on one store. The first win pays 80 + 50 + 50 = 180; the second beats
    // the best by one star, 50 + 50 = 100; the third is worse and pays the win's 50 alone; the
    // fourth reaches a new third star for 100; the fifth repeats it for 50.
    for (const Play p : {Play{10, 1, 180, 1}, Play{40, 2, 100, 2}, Play{20, 1, 50, 2}, Play{90, 3, 100, 3},
                         Play{90, 3, 50, 3}}) {
        SCOPED_TRACE(p.time_left);
        // Starts a new try with a new scene, while the store keeps the best stars, the paid marks
        // and the coins of the plays before.
        park.engine().scenes().reload_scene();
        park.frames(2);
        park.ride_swing(kRide + 0.1);
        // Set just before the last ride, which uses about 3 seconds more. With 40 set, about 37
        // are left and 73 used, which is between 60 and 85 and gives two stars.
        MainScript::targetTime = p.time_left;
        park.gm().Ghoora_Jhoola_Ger_In_Pressed();
        park.seconds(kRide + 0.1);
        ASSERT_TRUE(park.board().won());
        EXPECT_EQ(park.board().stars(), p.stars);
        EXPECT_EQ(park.board().coins_earned(), p.coins);
        total += p.coins;
        // The running sum shows that coins_earned is the gain of this play and matches what was
        // added to the store; after all five it is 480.
        EXPECT_EQ(park.store("TotalEarning"), total);
        EXPECT_EQ(park.store("Level_Stars_1"), p.best);
    }
}

// A mission pays its coins the first time it is done on its level, failed
// tries included; a later try ticks it with its chime but pays only what is
// new there, and the win pays as ever. Each level keeps its own marks.
TEST(MissionBoard, ASecondTryPaysOnlyTheMissionsNotPaidBefore) {
    LevelPark park(1);
    park.ride_swing(kRide + 0.1);
    EXPECT_EQ(park.store("TotalEarning"), 40);
    // The mark's key holds both the level number and the mission's code, so each level keeps its
    // marks apart.
    EXPECT_EQ(park.store("Mission_Paid_1_Ride_Swing"), 1);
    // Less than one frame, which lasts about 0.017 seconds, so the time runs out as soon as the
    // park runs on.
    MainScript::targetTime = 0.01f;  // this try runs out of time
    park.frames(2);
    ASSERT_TRUE(park.active("Time_Up"));

    park.engine().scenes().reload_scene();
    park.frames(2);
    park.ride_swing(kRide + 0.1);
    EXPECT_TRUE(park.active("Mission_List/Row0/Tick"));
    EXPECT_FALSE(park.active("Mission_List/Row0/Pop")) << "no coins, no coin pop";
    EXPECT_EQ(park.store("TotalEarning"), 40);
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    ASSERT_TRUE(park.board().won());
    // The log covers both tries. About 110 - 3.1 - 3 seconds are left at the win, written as 103,
    // and this try earns 40 + 50 + 150 = 240, without the swing's 40.
    EXPECT_EQ(park.done_log(), (std::vector<std::string>{"Mission done: Ride a swing (+40 coins)",
                                                         "Mission done: Ride a swing (coins paid on an earlier try)",
                                                         "Mission done: Ride the horses (+40 coins)",
                                                         "Level won: level 1, 3 stars, 103 s left, 240 coins"}));
    EXPECT_EQ(park.board().coins_earned(), 240);
    // The first try's 40 coins and this try's 240.
    EXPECT_EQ(park.store("TotalEarning"), 280);
    EXPECT_EQ(park.store("Mission_Paid_1_Ride_Horses"), 1);
    // Two events for the swing, one from each try, and one for the horses.
    EXPECT_EQ(std::count_if(park.events().begin(), park.events().end(),
                            [](const std::string& e) { return e.starts_with("mission_done_level_1_"); }),
              3)
        << "every tick is still reported";
}

TEST(MissionBoard, AMissionPaidOnAnotherLevelPaysAgainHere) {
    LevelPark park(1);
    // A mark for the same ride under level 2, which must have no effect on level 1.
    park.engine().store().set_int("Mission_Paid_2_Ride_Swing", 1);
    park.engine().store().set_int("Mission_Paid_1_Ride_Horses", 7);  // written by hand: not a mark
    park.ride_swing(kRide + 0.1);
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    // The full sum of a first win: both missions are paid, whatever the two marks say.
    EXPECT_EQ(park.board().coins_earned(), 280);
}

// A level won when its stored stars were written by hand above three: it
// is counted as won with three, so no star pays again.
TEST(MissionBoard, StarsWrittenAboveThreePayNoStarAgain) {
    LevelPark park(1);
    park.engine().store().set_int("Level_Stars_1", 7);
    park.ride_swing(kRide + 0.1);
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    ASSERT_TRUE(park.board().won());
    // 80 for the missions and 50 for the win, with nothing for the three stars reached now.
    EXPECT_EQ(park.board().coins_earned(), 130);
}

// The last mission's coins and mark, the stars and the win's coins go to the
// store as one: a kill right after any write or sync of it leaves the level
// as before the win or as after it, never won without its coins.
TEST(MissionBoard, AWinKilledAtAnyPointIsStoredWholeOrNotAtAll) {
    TempDir temp;
    // Seeds the store that the kill runs begin from. The 5 coins show later that a win adds to the
    // stored total and does not replace it.
    platform::SqliteStore::open(temp / "pristine")->set_int("TotalEarning", 5);
    std::unique_ptr<LevelPark> park;
    // The first callback receives a store and brings a park to the moment before the win; the
    // second makes the change that is interrupted. The park is declared outside them because both
    // need it.
    const kill_points::StoreKills kills = kill_points::kill_store_change(
        temp / "pristine", temp / "data",
        [&](std::unique_ptr<platform::SqliteStore> store) {
            park = std::make_unique<LevelPark>(1);
            // The park is built first and then given the SQLite store, so everything from the
            // first ride on is written there.
            park->engine().set_store(std::move(store));
            park->ride_swing(kRide + 0.1);
            // Boarding alone stores no win. The ride's time runs in the second callback, so the
            // mission, stars and coins all fall inside the change under test.
            park->gm().Ghoora_Jhoola_Ger_In_Pressed();
        },
        [&] { park->seconds(kRide + 0.1); });
    // 285 is the seeded 5 plus the 280 of a full first win.
    const platform::KeyValueStore::Entries won = {{"Level_Stars_1", 3},
                                                  {"Mission_Paid_1_Ride_Horses", 1},
                                                  {"Mission_Paid_1_Ride_Swing", 1},
                                                  {"TotalEarning", 285}};
    EXPECT_EQ(kills.after, won);
    // The state before the win: the swing was already paid, giving 5 + 40 = 45, and neither the
    // horses' mark nor any stars are there.
    const platform::KeyValueStore::Entries swing_only = {{"Mission_Paid_1_Ride_Swing", 1}, {"TotalEarning", 45}};
    // With fewer kill points the loop below would pass while showing hardly anything.
    ASSERT_GE(kills.at_kills.size(), 2u);
    for (std::size_t i = 0; i < kills.at_kills.size(); ++i) {
        // Each stored state must equal one of the two complete sets. A mark without its coins, or
        // stars without the win's coins, matches neither.
        EXPECT_TRUE(kills.at_kills[i] == swing_only || kills.at_kills[i] == won) << "kill point " << i + 1;
    }
    EXPECT_TRUE(kills.start_errors.empty());
}

TEST(MissionBoard, ACoinTotalAtTheLimitStaysThere) {
    LevelPark park(1);
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // Only 10 below the largest 32-bit value, so the swing's 40 coins would overflow a plain
    // addition; the total must stop at the limit.
    park.engine().store().set_int("TotalEarning", top - 10);
    park.ride_swing(kRide + 0.1);
    EXPECT_EQ(park.store("TotalEarning"), top);
    park.gm().Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    // A total that can grow no further must not keep the level from being won.
    EXPECT_TRUE(park.board().won());
    EXPECT_EQ(park.store("TotalEarning"), top);
}

TEST(MissionBoard, AfterTheTimeIsUpOrTheLevelFailedNothingIsTickedOrWon) {
    // Both ways to lose are run through the same steps: the fail dialogue being shown, and the
    // clock running out.
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "failed" : "time up");
        LevelPark park(1);
        // One mission is done before the end, so a single further tick would win the level if it
        // were still allowed.
        park.ride_swing(kRide + 0.1);
        if (failed) {
            park.obj("Fail_Dialogue").set_active(true);
        } else {
            MainScript::targetTime = 0.01f;
        }
        park.frames(2);
        // The time-up panel belongs to the clock alone; a failed level does not bring it.
        EXPECT_EQ(park.active("Time_Up"), !failed);
        // Even with the clock let run again, the horses count for nothing now.
        park.engine().time().set_time_scale(1.0f);
        park.gm().Ghoora_Jhoola_Ger_In_Pressed();
        park.seconds(kRide + 1);
        EXPECT_FALSE(park.active("Mission_List/Row1/Tick"));
        EXPECT_FALSE(park.board().won());
        EXPECT_FALSE(park.active("Win_Panel"));
        EXPECT_EQ(park.store("Level_Stars_1"), 0);
        // The 40 coins for the swing, earned before the level ended, are kept.
        EXPECT_EQ(park.store("TotalEarning"), 40);
    }
}

TEST(FreePlay, EachRidePaysAtMostOnceAMinuteAlsoAcrossARestart) {
    ParkWorld park({.selected_gun = 2});
    Game_Play_IM& gm = *park.obj("Script_Holder").get_component<Game_Play_IM>();
    // Fetches the controller for every call, since the reload further down replaces it. The
    // reference above is used only before that reload.
    auto ride_horses = [&] {
        park.obj("Script_Holder").get_component<Game_Play_IM>()->Ghoora_Jhoola_Ger_In_Pressed();
        park.seconds(kRide + 0.1);
        park.obj("Script_Holder").get_component<Game_Play_IM>()->Ghoora_Jhoola_Ger_Out_Pressed();
        park.frames(1);
    };
    auto coins = [&] { return park.engine().store().get_int("TotalEarning"); };
    ride_horses();
    EXPECT_EQ(coins(), 10);
    EXPECT_TRUE(park.active("Reward_Pop"));
    ride_horses();
    EXPECT_EQ(coins(), 10);
    // The first payment came 3 seconds into the first ride, and the second ride reaches 3 seconds
    // about 3.1 seconds later, so nearly 57 of the 60 seconds remain.
    EXPECT_TRUE(park.logged("No coins for Ride the horses for 57 s more"));
    // Another ride has its own minute.
    gm.Horizontal_Jhoola_Get_In_Pressed();
    park.seconds(kRide + 0.1);
    EXPECT_EQ(coins(), 20);
    gm.Horizontal_Jhoola_Get_Out_Pressed();
    // A restart of the park does not start the minute again.
    park.engine().scenes().reload_scene();
    park.frames(2);
    ride_horses();
    EXPECT_EQ(coins(), 20);
    // About 9.5 seconds have passed since the horses' payment, so this brings it to 59.5. The
    // ride's own 3 seconds then carry it past the minute, and it pays.
    park.seconds(50);
    ride_horses();
    EXPECT_EQ(coins(), 30);
}

// A ride's minute is kept in the store: a new run of the game (fresh
// process, the same store) goes on with what was left of it when the last
// one quit, and pays no sooner.
TEST(FreePlay, ARidesMinuteGoesOnAfterTheGameStartsAgain) {
    // Declared outside the block so that the stored entries outlive the first park.
    platform::KeyValueStore::Entries kept;
    {
        ParkWorld park({.selected_gun = 2});
        park.obj("Script_Holder").get_component<Game_Play_IM>()->Ghoora_Jhoola_Ger_In_Pressed();
        park.seconds(kRide + 0.1);
        ASSERT_EQ(park.engine().store().get_int("TotalEarning"), 10);
        // With the 0.1 seconds ridden after the payment this makes 17 seconds, so 60 - 17 = 43 are
        // left when the game quits.
        park.seconds(16.9);
        park.engine().finish_quit();
        kept = park.engine().store().entries();
    }
    ParkWorld park({.selected_gun = 2});
    // Copies the first run's store into the new world. The park was already built by then, so the
    // reload below makes it start from these values.
    for (const auto& [key, value] : kept) park.engine().store().set_int(key, value);
    EXPECT_EQ(park.engine().store().get_int("Ride_Wait_Ride_Horses"), 43);
    park.engine().scenes().reload_scene();
    park.frames(2);
    Game_Play_IM& gm = *park.obj("Script_Holder").get_component<Game_Play_IM>();
    gm.Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    EXPECT_EQ(park.engine().store().get_int("TotalEarning"), 10);
    // 43 seconds were left, and the ride needs 3 of them to count: 40 remain when it asks for its
    // coins.
    EXPECT_TRUE(park.logged("No coins for Ride the horses for 40 s more"));
    gm.Ghoora_Jhoola_Ger_Out_Pressed();
    // Uses up the remaining wait, so the next ride pays the second 10 coins.
    park.seconds(40);
    gm.Ghoora_Jhoola_Ger_In_Pressed();
    park.seconds(kRide + 0.1);
    EXPECT_EQ(park.engine().store().get_int("TotalEarning"), 20);
}

TEST(FreePlay, EachSlideIntoThePoolPaysItsOwn) {
    ParkWorld park({.selected_gun = 2});
    // Two different slides, then the last one again only a few frames later, so the repeat falls
    // within that slide's own minute.
    for (const char* slide : {"Slide1", "Slide3", "Slide3"}) {
        park.obj(std::string(slide) + "/Blue_Ty_Dummy").set_active(true);
        // Frames run both while the figure is shown and after it is hidden, so that each change is
        // noticed.
        park.frames(2);
        park.obj(std::string(slide) + "/Blue_Ty_Dummy").set_active(false);
        park.frames(2);
    }
    EXPECT_EQ(park.engine().store().get_int("TotalEarning"), 40);
}

TEST(SpinWheelClock, PlayInTheParkTakesTheWaitDownAndIsStoredAsItGoes) {
    ParkWorld park;
    park.engine().scenes().reload_scene();
    park.frames(1);
    park.engine().store().set_int("Spin_Wheel_Wait", 600);
    // Just short of 30 seconds, and the store still holds the old value: the count runs in memory
    // and is written in steps. The next second crosses the step and stores 600 - 30 = 570.
    park.seconds(29.5);
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), 600);
    park.seconds(1);
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), 570);
    // A park standing still counts nothing.
    park.engine().time().set_time_scale(0.0f);
    park.seconds(100);
    park.engine().time().set_time_scale(1.0f);
    // Play so far is 30.5 + 9.2 = 39.7 seconds, which leaves about 560. No second 30-second step
    // has been reached, so the value below can only come from leaving the park.
    park.seconds(9.2);
    // Leaving the park stores what is left.
    park.engine().scenes().unload();
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), 560);
}

TEST(SpinWheelClock, ItStopsAtZeroAndAWaitWrittenByHandIsClamped) {
    ParkWorld park;
    // Each value is written as the new park is built, before it starts.
    auto restart_with = [&](std::int32_t wait) {
        // The frame after the reload brings in the new park; the value is written then, so the
        // clock reads it when it starts and not the one left by the run before.
        park.engine().scenes().reload_scene();
        park.frames(1);
        park.engine().store().set_int("Spin_Wheel_Wait", wait);
    };
    restart_with(-40);
    park.seconds(5);
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), -40) << "nothing to count, nothing written";
    restart_with(5000);
    park.seconds(31);
    // 5000 is cut to 600 first, and one 30-second step then leaves 570.
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), 570);
    restart_with(3);
    // The 3 seconds run out well before a 30-second step, so reaching zero is itself a reason to
    // write.
    park.seconds(4);
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), 0);
    // Once run out, the count writes no more.
    park.engine().store().set_int("Spin_Wheel_Wait", 77);
    // Longer than a 30-second step, so a clock still counting would have replaced the 77.
    park.seconds(40);
    EXPECT_EQ(park.engine().store().get_int("Spin_Wheel_Wait"), 77);
}

}  // namespace
