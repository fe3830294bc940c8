/*
 * Runs coroutine sequences on components and checks when their waits end and what cuts them short.
 * A sequence runs at once up to its first wait, then is resumed by the frame in which the scaled
 * game clock reaches the end of that wait. Runner's bodies write to a journal with the frame
 * number, and a guard in their coroutine frame counts teardown. Stopping a component's sequences,
 * destroying its object or ending the scene discards what is pending, while deactivating the
 * object does not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "TestName.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace {

using Journal = std::vector<std::string>;

// Counts coroutine frames that were torn down, to show a stopped sequence is gone.
struct FrameGuard {
    // The guard is a local of the coroutine, so its destructor runs both when the body finishes
    // and when a suspended frame is destroyed. The target must outlive the sequence.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Its journal and count live in the test, so they outlive the scene.
class Runner : public platform::Component {
public:
    Runner(Journal& journal, int& frames_destroyed) : journal(journal), frames_destroyed(frames_destroyed) {}
    Journal& journal;
    int& frames_destroyed;

    // Notes the frame in which each wait ended.
    platform::Sequence steps(std::string tag, std::vector<double> waits) {
        FrameGuard guard{&frames_destroyed};
        journal.push_back(tag + " began");
        // Waits follow one another, each counting from the moment the one before ended: 0.1 then
        // 0.2 ends in frames 6 and 18 at 60 frames a second.
        for (double w : waits) {
            co_await platform::wait_seconds(w);
            journal.push_back(tag + " @" + std::to_string(engine().time().frame_count()));
        }
    }
    // Stops every sequence of its component, itself included, then waits once more.
    platform::Sequence stopper() {
        FrameGuard guard{&frames_destroyed};
        co_await platform::wait_seconds(0.1);
        // The body is running here, so the call cannot tear it down on the spot. The next journal
        // line is still written, and the wait after it is where the sequence ends.
        stop_all_sequences();
        journal.push_back("stopper stopped all");
        co_await platform::wait_seconds(0.1);
        journal.push_back("stopper survived");
    }
    // Ends its own object, then would go on after one more wait.
    platform::Sequence self_destruct() {
        FrameGuard guard{&frames_destroyed};
        co_await platform::wait_seconds(0.1);
        scene().destroy(game_object());
        // Written through the component after its object was destroyed, so the case relies on the
        // component staying in place until this body suspends.
        journal.push_back("destroyed own object");
        co_await platform::wait_seconds(0.1);
        journal.push_back("ran on after its object was gone");
    }
    platform::Sequence again(int times) {
        co_await platform::wait_seconds(0.5);
        journal.push_back("again @" + std::to_string(engine().time().frame_count()));
        // The new sequence runs to its own first wait inside this call, then this one finishes.
        // With times at 3 the chain is 3, 2, 1, and the last starts nothing.
        if (times > 1) start_sequence(again(times - 1));
    }
};

class SequenceTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"S",
                     [this](platform::Scene& s) {
                         runner = &s.create("R").add_component<Runner>(runner_journal, runner_destroyed);
                         other = &s.create("O").add_component<Runner>(other_journal, other_destroyed);
                     }},
                    {"T", [](platform::Scene&) {}}});
        // T is an empty second scene, there only to be loaded so that S ends.
        load("S");
    }
    // Tests that end the runner's object or its scene must read these directly, because the runner
    // pointer is then no longer valid.
    Journal runner_journal, other_journal;
    int runner_destroyed = 0, other_destroyed = 0;
    Runner* runner = nullptr;
    Runner* other = nullptr;
};

TEST_F(SequenceTest, BodyRunsToItsFirstWaitInsideStartSequence) {
    runner->start_sequence(runner->steps("a", {0.5}));
    EXPECT_EQ(runner->journal, (Journal{"a began"}));
    EXPECT_EQ(scene().sequences().pending(), 1u);
}

// Frame numbers count from 1 and rise, one for each wait. The last one decides how long the test
// runs.
struct WaitCase {
    float dt;
    float scale;
    std::vector<double> waits;
    std::vector<int> frames;  // the frame in which each wait ends
};

class SequenceWaits : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait ends in the first frame whose game clock has reached its start + s,
// with the float sum of frame times allowed for (0.02 s frames sum to a hair
// under 1 s after 50 of them).
TEST_P(SequenceWaits, EndInTheFirstFrameWhoseClockReachedTheEnd) {
    const WaitCase c = GetParam();
    engine.time().set_time_scale(c.scale);
    runner->start_sequence(runner->steps("s", c.waits));
    const int last = c.frames.back();
    Journal expected{"s began"};
    for (int f : c.frames) expected.push_back("s @" + std::to_string(f));
    run(last - 1, c.dt);
    // One frame before the last wait ends, the journal holds the opening entry and all waits but
    // the last, which adds up to the number of waits. For frames 6 and 18, that is two entries
    // after 17 frames.
    EXPECT_EQ(runner->journal.size(), c.frames.size()) << "resumed too early";
    run(1, c.dt);
    EXPECT_EQ(runner->journal, expected);
    EXPECT_EQ(scene().sequences().pending(), 0u);
    EXPECT_EQ(runner->frames_destroyed, 1);
}

// A wait that falls between frames ends in the later one: 0.05 s at 0.02 s a frame is 2.5 frames,
// so frame 3. At half speed a 1 s wait takes 120 frames of 1/60 s. A wait of zero still gives way
// until the first frame.
INSTANTIATE_TEST_SUITE_P(Clock, SequenceWaits,
                         ::testing::Values(WaitCase{1.0f / 60, 1.0f, {3.0}, {180}},
                                           WaitCase{1.0f / 60, 1.0f, {0.5}, {30}},
                                           WaitCase{1.0f / 60, 1.0f, {0.1, 0.2}, {6, 18}},
                                           WaitCase{0.02f, 1.0f, {1.0}, {50}},
                                           WaitCase{0.02f, 1.0f, {0.05}, {3}},
                                           WaitCase{1.0f / 30, 1.0f, {0.1}, {3}},
                                           WaitCase{1.0f / 60, 0.5f, {1.0}, {120}},
                                           WaitCase{1.0f / 60, 1.0f, {0.0}, {1}}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             const WaitCase& c = info.param;
                             // The frame time is a float, so its inverse is rounded to get a whole
                             // rate. The waits go into the name because several rows share the
                             // same rate and scale.
                             std::string name = "at_" + test_name_part(std::round(1.0 / c.dt)) + "fps_scale_" +
                                                test_name_part(c.scale) + "_wait";
                             for (double wait : c.waits) name += "_" + test_name_part(wait);
                             return name;
                         });

TEST_F(SequenceTest, TimeScaleZeroHoldsAWaitUntilTimeMovesAgain) {
    runner->start_sequence(runner->steps("held", {0.5}));
    run(10);
    engine.time().set_time_scale(0.0f);
    run(600);
    EXPECT_EQ(runner->journal, (Journal{"held began"}));
    engine.time().set_time_scale(1.0f);
    run(20);
    // The wait needs 30 moving frames: 10 before the halt and 20 after it. The 600 halted frames
    // still raise the frame count, hence 630.
    EXPECT_EQ(runner->journal, (Journal{"held began", "held @630"}));
}

TEST_F(SequenceTest, StartedMidRunCountsFromTheClockAtItsStart) {
    run(10);
    runner->start_sequence(runner->steps("late", {0.5}));
    run(40);
    // Started after frame 10, the 30 frame wait ends in frame 40. Counted from the start of the
    // scene it would have ended in frame 30.
    EXPECT_EQ(runner->journal, (Journal{"late began", "late @40"}));
}

// The longest wait is started first, so resuming in order of starting would give a different
// journal. The frames are 6, 12 and 18, across two components.
TEST_F(SequenceTest, SeveralPendingEndInTheOrderOfTheirWaits) {
    runner->start_sequence(runner->steps("long", {0.3}));
    runner->start_sequence(runner->steps("short", {0.1}));
    other->start_sequence(other->steps("mid", {0.2}));
    EXPECT_EQ(scene().sequences().pending(), 3u);
    run(18);
    EXPECT_EQ(runner->journal, (Journal{"long began", "short began", "short @6", "long @18"}));
    EXPECT_EQ(other->journal, (Journal{"mid began", "mid @12"}));
}

TEST_F(SequenceTest, StopAllSequencesEndsOnlyThatComponentsOnes) {
    runner->start_sequence(runner->steps("a", {0.2}));
    runner->start_sequence(runner->steps("b", {0.4}));
    other->start_sequence(other->steps("c", {0.2}));
    // Three frames are 0.05 s, so all three sequences are still waiting when the stop comes.
    run(3);
    runner->stop_all_sequences();
    // No frame has run since the stop: suspended sequences are destroyed within the call itself.
    EXPECT_EQ(runner->frames_destroyed, 2);
    run(60);
    EXPECT_EQ(runner->journal, (Journal{"a began", "b began"}));
    EXPECT_EQ(other->journal, (Journal{"c began", "c @12"}));
}

TEST_F(SequenceTest, StopAllSequencesFromInsideASequenceEndsItAtItsNextWait) {
    runner->start_sequence(runner->stopper());
    runner->start_sequence(runner->steps("a", {0.5}));
    run(60);
    EXPECT_EQ(runner->journal, (Journal{"a began", "stopper stopped all"}));
    // Both the stopper and the sequence it stopped are torn down. Sixty frames are enough for
    // either to have written again if it were still pending.
    EXPECT_EQ(runner->frames_destroyed, 2);
    EXPECT_EQ(scene().sequences().pending(), 0u);
}

TEST_F(SequenceTest, DestroyingItsObjectFromInsideEndsItAtItsNextWait) {
    runner->start_sequence(runner->self_destruct());
    run(30);
    EXPECT_EQ(runner_journal, (Journal{"destroyed own object"}));
    EXPECT_EQ(runner_destroyed, 1);
    EXPECT_EQ(scene().sequences().pending(), 0u);
}

TEST_F(SequenceTest, DeactivatingTheObjectDoesNotStopIt) {
    runner->start_sequence(runner->steps("a", {0.1, 0.1}));
    // Set inactive before the first wait ends, so both waits have to finish on an inactive object.
    runner->game_object().set_active(false);
    run(12);
    EXPECT_EQ(runner->journal, (Journal{"a began", "a @6", "a @12"}));
}

TEST_F(SequenceTest, ASequenceMayStartItselfAgain) {
    runner->start_sequence(runner->again(3));
    run(120);
    EXPECT_EQ(runner->journal, (Journal{"again @30", "again @60", "again @90"}));
}

// The frame that asks for a load still resumes what is due in it; whatever
// is left pending then ends with the scene.
TEST_F(SequenceTest, SceneEndTearsDownPendingSequences) {
    runner->start_sequence(runner->steps("a", {0.5}));
    // The zero wait is due in the very frame that asks for the load, and the half second after it
    // is not. This puts one resumed and one untouched sequence in the scene as it ends.
    other->start_sequence(other->steps("b", {0.0, 0.5}));
    engine.scenes().load_scene("T");
    run(1);
    EXPECT_EQ(scene().name(), "T");
    EXPECT_EQ(runner_journal, (Journal{"a began"}));
    EXPECT_EQ(other_journal, (Journal{"b began", "b @1"}));
    EXPECT_EQ(runner_destroyed + other_destroyed, 2);
    run(60);
    EXPECT_EQ(other_journal.size(), 2u);
}

}  // namespace
