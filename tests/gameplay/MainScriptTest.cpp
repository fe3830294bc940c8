/*
 * Tests the level countdown: how its text is formed, which limit a level gets, and what happens
 * when time runs out. TimerWorld sets the level and wires the timer to a few objects; the first
 * frame then loads the limit and counts down once. The remaining time is the static
 * MainScript::targetTime, so it can outlive a scene, and the tests read or set it directly.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "platform/audio/AudioMixer.h"
#include "gameplay/MainScript.h"
#include "state/StaticVariables.h"

namespace {

using platform::GameObject;
using platform::Scene;

TEST(LevelTimerText, FormatsMinutesAndSecondsAsTheClockShowsThem) {
    // Minutes and seconds are each cut toward zero and then padded: 65.9 gives 1 and 5; -75.3
    // gives -1 and -15, each below ten and so prefixed with 0.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {110.0f, "01 : 50"},    {65.9f, "01 : 05"},  {9.5f, "00 : 09"},    {600.0f, "10 : 00"},
        {0.0f, "00 : 00"},      {59.99f, "00 : 59"}, {60.0f, "01 : 00"},   {-0.5f, "00 : 00"},
        {-75.3f, "0-1 : 0-15"}, {135.0f, "02 : 15"}, {3599.0f, "59 : 59"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainScript::ToHourseMinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST(LevelTimerText, DualDigitPadsEverythingUpToNine) {
    EXPECT_EQ(MainScript::ToDualDigit(0), "00");
    EXPECT_EQ(MainScript::ToDualDigit(9), "09");
    EXPECT_EQ(MainScript::ToDualDigit(10), "10");
    EXPECT_EQ(MainScript::ToDualDigit(123), "123");
    EXPECT_EQ(MainScript::ToDualDigit(-7), "0-7");
}

struct TimerWorld {
    MainScript* timer = nullptr;
    GameObject* car = nullptr;
    GameObject* pause = nullptr;
    GameObject* time_up = nullptr;
    platform::Text* text = nullptr;
    PlayWorld world;

    explicit TimerWorld(int level)
        : world([this, level](Scene& s) {
              // Set in the builder so that it is in place before the timer starts and after a
              // reset such as GameWorld's constructor makes.
              StaticVariables::MaxLevels = level;
              car = &s.create("ChotaCar");
              pause = &s.create("pause_Button");
              time_up = &s.create("Time_Up");
              text = &s.create("TimeText").add_component<platform::Text>(platform::Rect{}, "");
              timer = &s.create("Timer").add_component<MainScript>();
              timer->ChotaCar = car;
              timer->TimeText = text;
              timer->pause_Button = pause;
              timer->Time_Up = time_up;
          }) {}
};

TEST(LevelTimer, EachLevelGetsItsOwnLimit) {
    const float limits[] = {110, 120, 135, 140, 145, 150, 140, 160, 165, 170};
    for (int level = 1; level <= 10; ++level) {
        TimerWorld w(level);
        w.world.frames(1);
        // One frame has already been taken off: level 3 stands at 135 - 1/60, about 134.98. The
        // limits do not rise throughout; level 7 has less than level 6.
        EXPECT_NEAR(MainScript::targetTime, limits[level - 1] - 1.0f / 60.0f, 1e-3f) << "level " << level;
        EXPECT_TRUE(w.timer->Time_Addi_Stopper);
        EXPECT_FALSE(w.time_up->active_self());
    }
}

TEST(LevelTimer, LevelThreeStartsAtTwoFifteenAndEndsAfter135Seconds) {
    TimerWorld w(3);
    // Set off their normal values before the first frame, so that start-up putting both back to 1
    // is seen.
    w.world.engine().time().set_time_scale(0.5f);
    w.world.engine().audio().set_listener_volume(0.2f);
    w.world.frames(1);
    EXPECT_EQ(w.text->text, "02 : 14");
    EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(w.world.engine().audio().listener_volume(), 1.0f);
    // With the first frame this makes about 134.92 s, leaving some 0.08 s, which the next 0.2 s
    // use up.
    w.world.seconds(134.9);
    EXPECT_FALSE(w.time_up->active_self());
    EXPECT_TRUE(w.car->active_self());
    w.world.seconds(0.2);
    EXPECT_TRUE(w.time_up->active_self());
    EXPECT_FALSE(w.car->active_self());
    EXPECT_FALSE(w.pause->active_self());
    EXPECT_FALSE(w.timer->Time_Addi_Stopper);
    EXPECT_FLOAT_EQ(MainScript::targetTime, 0.0f);
    EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 0.0f);
    EXPECT_FLOAT_EQ(w.world.engine().audio().listener_volume(), 0.0f);
    w.world.frames(3);
    EXPECT_EQ(w.text->text, "00 : 00");
    EXPECT_FLOAT_EQ(MainScript::targetTime, 0.0f);
}

TEST(LevelTimer, ALevelOutsideTheTableKeepsTheTimeOfBefore) {
    {
        // A fresh process: 0 left, so the time is up at once.
        TimerWorld w(0);
        w.world.frames(1);
        EXPECT_TRUE(w.time_up->active_self());
        EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 0.0f);
    }
    {
        TimerWorld w(11);
        // Assigned before the first frame: level 11 has no limit to load, so start-up keeps 42,
        // and 60 frames take off one second.
        MainScript::targetTime = 42.0f;  // what an earlier level left
        w.world.frames(60);
        EXPECT_NEAR(MainScript::targetTime, 41.0f, 1e-3f);
        EXPECT_FALSE(w.time_up->active_self());
    }
}

TEST(LevelTimer, StoppedGameTimeHoldsTheCountdown) {
    TimerWorld w(1);
    w.world.frames(1);
    w.world.engine().time().set_time_scale(0.0f);
    const float held = MainScript::targetTime;
    const std::string shown = w.text->text;
    w.world.seconds(5);
    EXPECT_FLOAT_EQ(MainScript::targetTime, held);
    EXPECT_EQ(w.text->text, shown);
}

TEST(LevelTimer, AddPlayTakesTheLimitAwayAndTheClockGoesNegative) {
    TimerWorld w(1);
    w.world.frames(1);
    w.timer->Add_Play();
    w.world.seconds(110 + 75.3);
    EXPECT_FALSE(w.time_up->active_self());
    EXPECT_TRUE(w.car->active_self());
    EXPECT_FLOAT_EQ(w.world.engine().time().time_scale(), 1.0f);
    // 110 s bring the clock to zero and 75.3 more carry it below, with the first frame covered by
    // the tolerance.
    EXPECT_NEAR(MainScript::targetTime, -75.3f, 0.05f);
    EXPECT_EQ(w.text->text, "0-1 : 0-15");
}

TEST(LevelTimer, AddPlayAfterTimeUpChangesNothing) {
    TimerWorld w(0);
    w.world.frames(1);
    w.timer->Add_Play();
    // Time up has stopped game time; it is started by hand, or the countdown would not move.
    w.world.engine().time().set_time_scale(1.0f);
    w.world.frames(2);
    EXPECT_TRUE(w.time_up->active_self());
    EXPECT_LT(MainScript::targetTime, 0.0f);  // counting on, never ending the level again
}

}  // namespace
