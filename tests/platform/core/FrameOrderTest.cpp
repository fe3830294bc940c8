#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstdio>

#include "EngineFixture.h"
#include "Probe.h"
#include "TestName.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"

namespace {

using Journal = std::vector<std::string>;

class RecordingPhysics : public platform::SceneSystem {
public:
    explicit RecordingPhysics(Journal& journal) : journal_(journal) {}
    void fixed_step(float dt) override { journal_.push_back(dt == 0.02f ? "physics" : "physics-wrong-dt"); }

private:
    Journal& journal_;
};

platform::Sequence note_after(Journal* journal, platform::GameObject* obj, double seconds) {
    co_await platform::wait_seconds(seconds);
    char y[32];
    std::snprintf(y, sizeof y, "%.2f", obj->transform().local_position().y);
    journal->push_back(std::string("sequence y=") + y);
}

std::string y_of(const platform::GameObject& obj) {
    char y[32];
    std::snprintf(y, sizeof y, "%.2f", obj.transform().local_position().y);
    return y;
}

// Frames of 0.03 s. The first has one fixed step, in which the component
// does not take part: it has not started yet. The second has two fixed
// steps, then update, the due sequence, the tween, late_update, and last the
// load that update asked for.
TEST_F(EngineFixture, OneFrameRunsItsPhasesInTheEngineOrder) {
    bool armed = false;
    engine.set_physics_factory([&](platform::Scene&) { return std::make_unique<RecordingPhysics>(journal); });
    set_scenes({{"First",
                 [&](platform::Scene& s) {
                     auto& obj = s.create("Mover");
                     auto& p = obj.add_component<Probe>("p", journal);
                     p.on_awake = [&] {
                         p.start_sequence(note_after(&journal, &obj, 0.05));
                         s.tweens().move_local_y(obj, 1.0f, 1.0);
                     };
                     p.on_fixed_update = [&] {
                         if (engine.input().get_key_down(platform::Key::Space)) journal.push_back("space down");
                     };
                     p.on_update = [&] {
                         journal.push_back("update y=" + y_of(obj));
                         if (!armed) return;
                         engine.scenes().load_scene("Second");
                         journal.push_back("handler goes on");
                     };
                     p.on_late_update = [&] { journal.push_back("late y=" + y_of(obj)); };
                 }},
                {"Second", [&](platform::Scene& s) { s.create("Next").add_component<Probe>("q", journal); }}});
    load("First");
    journal.clear();
    engine.frame(0.03f);
    EXPECT_EQ(journal, (Journal{"physics", "p.start", "p.update", "update y=0.00", "p.late_update", "late y=0.03"}));
    journal.clear();
    armed = true;
    engine.input().queue_key(platform::Key::Space, true);
    engine.frame(0.03f);
    // Input is sampled once, before the steps: both see the key go down.
    EXPECT_EQ(journal, (Journal{"p.fixed_update", "space down", "physics", "p.fixed_update", "space down", "physics",
                                "p.update",
                                "update y=0.03", "handler goes on", "sequence y=0.03", "p.late_update",
                                "late y=0.06", "p.on_disable", "p.on_destroy", "q.awake", "q.on_enable"}));
    EXPECT_EQ(scene().name(), "Second");
}

struct FixedCase {
    float dt;
    float scale;
    int frames;
    int steps;
};

class FixedStepCount : public EngineFixture, public ::testing::WithParamInterface<FixedCase> {};

class CountingPhysics : public platform::SceneSystem {
public:
    explicit CountingPhysics(int& steps) : steps_(steps) {}
    void fixed_step(float) override { ++steps_; }

private:
    int& steps_;
};

// As many 0.02 s steps as game time advanced, none while time stands still.
TEST_P(FixedStepCount, MatchesGameTime) {
    const FixedCase c = GetParam();
    int steps = 0;
    int component_steps = 0;
    engine.set_physics_factory([&](platform::Scene&) { return std::make_unique<CountingPhysics>(steps); });
    set_scenes({{"S", [&](platform::Scene& s) {
                     auto& counter = s.create("Counter").add_component<Probe>("c", journal);
                     counter.on_fixed_update = [&] {
                         ++component_steps;
                         EXPECT_FLOAT_EQ(engine.time().delta_time(), 0.02f);
                     };
                 }}});
    load("S");
    engine.time().set_time_scale(c.scale);
    run(c.frames, c.dt);
    EXPECT_EQ(steps, c.steps);
    EXPECT_LE(component_steps, steps);
    EXPECT_FLOAT_EQ(engine.time().delta_time(), c.dt * c.scale);  // outside the steps again
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepCount,
                         ::testing::Values(FixedCase{1.0f / 60, 1.0f, 1, 0}, FixedCase{1.0f / 60, 1.0f, 2, 1},
                                           FixedCase{1.0f / 60, 1.0f, 60, 50}, FixedCase{1.0f / 60, 1.0f, 3600, 3000},
                                           FixedCase{0.02f, 1.0f, 500, 500}, FixedCase{0.1f, 1.0f, 3, 15},
                                           FixedCase{1.0f / 30, 0.5f, 30, 25}, FixedCase{1.0f / 60, 2.0f, 60, 100},
                                           FixedCase{1.0f / 60, 0.0f, 600, 0},
                                           // A real second a frame (a headless run at 1 fps) still gets all its steps;
                                           FixedCase{1.0f, 1.0f, 3, 150},
                                           // a time scale no frame can keep up with gets at most 8 a frame.
                                           FixedCase{1.0f / 60, 100.0f, 60, 480}, FixedCase{1.0f / 60, 1e4f, 10, 80},
                                           FixedCase{1.0f / 60, 1e30f, 10, 80}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) {
                             const FixedCase& c = info.param;
                             return "at_" + test_name_part(std::round(1.0 / c.dt)) + "fps_scale_" +
                                    test_name_part(c.scale) + "_frames_" + test_name_part(c.frames);
                         });

// Steps dropped because a frame could not catch up are said once, however
// often it happens; the game clock still moves by the whole scaled time.
TEST_F(EngineFixture, ADroppedBacklogIsLoggedOnce) {
    set_scenes({{"S", [](platform::Scene&) {}}});
    load("S");
    engine.time().set_time_scale(1e30f);
    run(5);
    engine.time().set_time_scale(1.0f);
    run(5);
    int said = 0;
    for (const auto& entry : log->entries()) said += entry.text.rfind("Engine: more fixed steps", 0) == 0;
    EXPECT_EQ(said, 1);
    EXPECT_NEAR(engine.time().time() / (5e30 / 60), 1.0, 1e-6);
}

// A time scale that is no finite number would stop the clock making sense;
// it is refused with an error line and the last one stays.
TEST_F(EngineFixture, ATimeScaleThatIsNotFiniteIsRefused) {
    engine.time().set_time_scale(0.5f);
    for (const float scale : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(engine.time().set_time_scale(scale));
        EXPECT_FLOAT_EQ(engine.time().time_scale(), 0.5f);
    }
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_TRUE(engine.time().set_time_scale(3.0f));
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 3.0f);
}

TEST_F(EngineFixture, TimeScaleScalesDeltaAndClockAndSurvivesSceneLoads) {
    set_scenes({{"S", [](platform::Scene&) {}}, {"T", [](platform::Scene&) {}}});
    load("S");
    engine.time().set_time_scale(0.5f);
    run(60);
    EXPECT_NEAR(engine.time().time(), 0.5, 1e-5);
    EXPECT_NEAR(engine.time().unscaled_time(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(engine.time().delta_time(), 0.5f / 60);
    engine.scenes().load_scene("T");
    run(1);
    EXPECT_EQ(scene().name(), "T");
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 0.5f);
    engine.time().set_time_scale(-1.0f);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 0.0f);
}

}  // namespace
