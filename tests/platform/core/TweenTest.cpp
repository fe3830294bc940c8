/*
 * Starts tweens on a scene's tween system and checks the values they write as frames pass. A tween
 * reads its start from the object when it begins, moves evenly on scaled game time and, if it has
 * an end, lands exactly on its last value before leaving the system. One object and property hold
 * a single tween at a time, so a later one takes over from where the value stands. Frames are 1/60
 * s by default, which is how the tests turn seconds into frame counts.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"

namespace {

using platform::TweenProperty;
using platform::Vec3;

// Has the float property a fade moves, as a panel does.
class Fader : public platform::Component {
public:
    float opacity = 1.0f;
    // A false return means the component has no property of that name, and value is then left
    // untouched.
    bool float_property(std::string_view name, float& value) const override {
        if (name != platform::TweenSystem::kOpacity) return false;
        value = opacity;
        return true;
    }
    bool set_float_property(std::string_view name, float value) override {
        if (name != platform::TweenSystem::kOpacity) return false;
        opacity = value;
        return true;
    }
};

class TweenTest : public EngineFixture {
protected:
    // A starts at coordinates other than zero, so that a tween running from zero instead of from
    // the object's place would show.
    void SetUp() override {
        set_scenes({{"S", [this](platform::Scene& s) {
                         a = &s.create("A");
                         b = &s.create("B");
                         a->transform().set_local_position({0.3f, 0.25f, -1.0f});
                         b->add_component<Fader>();
                     }}});
        load("S");
    }
    platform::TweenSystem& tweens() { return scene().tweens(); }
    float y(const platform::GameObject* o) const { return o->transform().local_position().y; }

    platform::GameObject* a = nullptr;
    platform::GameObject* b = nullptr;
};

// A full loop lasts twice the half period, and the value stands at its far end when the first half
// is over.
struct PingPongCase {
    const char* name;
    TweenProperty property;
    double half_period;
    float to;
};

class PingPong : public TweenTest, public ::testing::WithParamInterface<PingPongCase> {};

// One loop is there and back: after every whole loop the value is at its
// start again, and half way through at its end.
TEST_P(PingPong, ReturnsToItsStartAfterEveryLoop) {
    const PingPongCase c = GetParam();
    const float start = platform::TweenSystem::read(*a, c.property).x;
    // The count of -1 means no end: the tween is still held after all the loops below. All three
    // coordinates are filled so that the same request serves both scale and single axes.
    tweens().start({a, c.property, Vec3{c.to, c.to, c.to}, c.half_period, true, -1, {}});
    const int frames_per_half = static_cast<int>(std::lround(c.half_period * 60));
    // Eight loops are run so that an error adding up from loop to loop would go over the
    // tolerance.
    for (int loop = 0; loop < 8; ++loop) {
        run(frames_per_half);
        EXPECT_NEAR(platform::TweenSystem::read(*a, c.property).x, c.to, 1e-4) << "loop " << loop;
        run(frames_per_half);
        EXPECT_NEAR(platform::TweenSystem::read(*a, c.property).x, start, 1e-4) << "loop " << loop;
    }
    // A third of the way into a new loop shows that the motion is even. For a half period of 0.75
    // s that is 15 of 45 frames, a third of the distance.
    const int part = frames_per_half / 3;
    run(part);
    EXPECT_NEAR(platform::TweenSystem::read(*a, c.property).x,
                start + (c.to - start) * static_cast<float>(part) / static_cast<float>(frames_per_half), 1e-3);
    EXPECT_EQ(tweens().count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PingPong,
                         ::testing::Values(PingPongCase{"Scale", TweenProperty::Scale, 0.5, 1.4f},
                                           PingPongCase{"LocalY", TweenProperty::LocalY, 0.75, 2.0f},
                                           PingPongCase{"LocalX", TweenProperty::LocalX, 1.25, -3.0f},
                                           PingPongCase{"LocalZ", TweenProperty::LocalZ, 1.0, 4.0f}),
                         [](const ::testing::TestParamInfo<PingPongCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PulseScalesAllThreeAxesThereAndBack) {
    tweens().pulse(*a, {1.4f, 1.4f, 1.4f}, 0.5);
    // The 0.5 s given to pulse is one way only: 30 frames out and 30 back.
    run(30);
    EXPECT_NEAR(a->transform().local_scale().x, 1.4f, 1e-4);
    EXPECT_NEAR(a->transform().local_scale().z, 1.4f, 1e-4);
    run(30);
    EXPECT_NEAR(a->transform().local_scale().y, 1.0f, 1e-4);
}

TEST_F(TweenTest, AOneWayTweenEndsExactlyOnItsTargetAndCallsBackOnce) {
    int completed = 0;
    // From 0.3 to 1.4, the float sum from + (to - from) × 1 would land a hair short.
    tweens().start({a, TweenProperty::LocalX, {1.4f, 0, 0}, 1.0, false, 1, [&] { ++completed; }});
    run(30);
    EXPECT_NEAR(a->transform().local_position().x, 0.3f + 0.55f, 1e-3);
    EXPECT_EQ(completed, 0);
    // One frame more than the second needs, to leave room for the rounded sum of frame times. The
    // next test pins the exact frame.
    run(31);
    // An exact comparison, unlike the one half way: the end value is the target itself and not the
    // result of adding steps.
    EXPECT_EQ(a->transform().local_position().x, 1.4f);
    EXPECT_EQ(a->transform().local_position().y, 0.25f) << "other coordinates are left alone";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

// Pinned to its frame: a 1 s tween at 60 fps is short of its target after
// 59 frames, and on it, with its one callback, in frame 60.
TEST_F(TweenTest, AOneSecondTweenEndsInItsSixtiethFrame) {
    int completed = 0;
    tweens().start({a, TweenProperty::LocalX, {1.4f, 0, 0}, 1.0, false, 1, [&] { ++completed; }});
    run(59);
    EXPECT_LT(a->transform().local_position().x, 1.4f);
    EXPECT_NEAR(a->transform().local_position().x, 0.3f + 1.1f * 59.0f / 60.0f, 1e-4);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().count(), 1u);
    run(1);
    EXPECT_EQ(a->transform().local_position().x, 1.4f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens().count(), 0u);
    // One more frame, to show that a finished tween is not called back again.
    run(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, FinitePingPongEndsExactlyOnItsStart) {
    int completed = 0;
    // Two loops of 0.25 s each way last 1 s, so 61 frames are enough. A single axis takes its
    // target from x of the vector, also when that axis is y.
    tweens().start({a, TweenProperty::LocalY, {2.0f, 0, 0}, 0.25, true, 2, [&] { ++completed; }});
    run(61);
    EXPECT_EQ(y(a), 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyAndObjectReplacesTheRunningOne) {
    int first_completed = 0;
    tweens().start({a, TweenProperty::LocalY, {1.25f, 0, 0}, 1.0, false, 1, [&] { ++first_completed; }});
    tweens().move_local_x(*a, 5.0f, 1.0);  // another property: kept
    tweens().move_local_y(*b, 3.0f, 1.0);  // another object: kept
    run(30);
    // Half way from 0.25 to 1.25. The replacement must start from this value for the next checks
    // to hold.
    ASSERT_NEAR(y(a), 0.75f, 1e-3);
    tweens().move_local_y(*a, 0.0f, 0.5);  // from where it stands now
    EXPECT_EQ(tweens().count(), 3u);
    run(15);
    // Half of the new 0.5 s has passed, so 0.75 has fallen half way to 0.
    EXPECT_NEAR(y(a), 0.375f, 1e-3);
    run(60);
    EXPECT_EQ(y(a), 0.0f);
    // The replaced tween is dropped without its callback, although far more than its own second
    // has gone by.
    EXPECT_EQ(first_completed, 0);
    EXPECT_EQ(a->transform().local_position().x, 5.0f);
    EXPECT_EQ(y(b), 3.0f);
}

TEST_F(TweenTest, TweensRunOnGameTime) {
    tweens().move_local_z(*a, 1.0f, 1.0);
    engine.time().set_time_scale(0.0f);
    run(120);
    EXPECT_EQ(a->transform().local_position().z, -1.0f);
    engine.time().set_time_scale(2.0f);
    // At double speed 15 frames are 0.5 s of game time, half the way from -1 to 1. The 120 frames
    // at scale zero have added nothing.
    run(15);
    EXPECT_NEAR(a->transform().local_position().z, 0.0f, 1e-3);
}

TEST_F(TweenTest, TweensKeepRunningWhileTheirObjectIsInactive) {
    tweens().fade(*b, 0.0f, 0.5);
    b->set_active(false);
    run(15);
    EXPECT_NEAR(b->get_component<Fader>()->opacity, 0.5f, 1e-3);
    run(15);
    EXPECT_EQ(b->get_component<Fader>()->opacity, 0.0f);
}

TEST_F(TweenTest, DestroyingTheObjectCancelsItsTweens) {
    tweens().move_local_y(*b, 3.0f, 1.0);
    scene().destroy(*b);
    // Ten frames are far short of the tween's second, so an empty system means it was cancelled
    // and did not just finish.
    run(10);
    EXPECT_EQ(tweens().count(), 0u);
}

}  // namespace
