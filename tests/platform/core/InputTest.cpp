/*
 * Drives an input object without an engine, so each sample() stands for the start of one frame.
 * Key events are queued first and can be read after the next sample, while axis values from a
 * script or joystick are set after it and read straight away. The last test goes over the names of
 * keys and needs no input object.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"

namespace {

using platform::Input;
using platform::Key;

struct KeyState {
    // held stays true for as long as the key is down; down and up are each true for one sample
    // only, the one in which the change is seen.
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};

KeyState state(const Input& in, Key k) { return {in.get_key(k), in.get_key_down(k), in.get_key_up(k)}; }

// Events queued between frames count from the next sample; a tap whose down
// and up arrive together is still seen down for one frame.
TEST(Input, KeyTimingFromQueuedEvents) {
    Input in;
    in.queue_key(Key::A, true);
    EXPECT_EQ(state(in, Key::A), (KeyState{false, false, false})) << "nothing before the frame samples";
    in.sample();
    EXPECT_EQ(state(in, Key::A), (KeyState{true, true, false}));
    in.sample();
    EXPECT_EQ(state(in, Key::A), (KeyState{true, false, false}));
    in.queue_key(Key::A, false);
    in.sample();
    EXPECT_EQ(state(in, Key::A), (KeyState{false, false, true}));
    in.sample();
    EXPECT_EQ(state(in, Key::A), (KeyState{false, false, false}));

    in.queue_key(Key::Space, true);
    // The release of Space is put off to the second sample, so its down and up fall in different
    // frames. That delay does not hold back Escape, although it was queued later.
    in.queue_key(Key::Space, false);
    in.queue_key(Key::Escape, true);
    in.sample();
    EXPECT_EQ(state(in, Key::Space), (KeyState{true, true, false}));
    EXPECT_EQ(state(in, Key::Escape), (KeyState{true, true, false})) << "keys given together go down together";
    in.sample();
    EXPECT_EQ(state(in, Key::Space), (KeyState{false, false, true}));
    EXPECT_EQ(state(in, Key::Escape), (KeyState{true, false, false}));
}

struct AxisCase {
    const char* label;
    const char* name;
    std::vector<Key> keys;
    // Zero here and in joystick leaves the choice to the next source: with both at 0, Key::D alone
    // gives 1.
    float scripted;
    float joystick;
    float expected;
};

class Axes : public ::testing::TestWithParam<AxisCase> {};

// Scripted axis first, then the joystick, then the keys; always within -1..1.
TEST_P(Axes, CombineScriptKeysAndJoystick) {
    const AxisCase c = GetParam();
    Input in;
    for (Key k : c.keys) in.queue_key(k, true);
    in.sample();
    in.set_axis(c.name, c.scripted);
    // The joystick sets both axes in one call, so the axis that is not under test gets 0. For the
    // unknown name both are 0.
    in.set_joystick(std::string(c.name) == "Horizontal" ? c.joystick : 0.0f,
                    std::string(c.name) == "Vertical" ? c.joystick : 0.0f);
    EXPECT_FLOAT_EQ(in.get_axis(c.name), c.expected);
}

// Opposite keys add up: A gives -1 and Right gives 1, which makes 0. Sources are not added to each
// other: with S held and the joystick at 0.5 the result is 0.5, not -0.5. Clamping applies to the
// scripted value and the joystick alike, so 3 becomes 1 and -2 becomes -1.
INSTANTIATE_TEST_SUITE_P(Sources, Axes,
                         ::testing::Values(AxisCase{"Nothing", "Horizontal", {}, 0.0f, 0.0f, 0.0f},
                                           AxisCase{"RightKey", "Horizontal", {Key::D}, 0.0f, 0.0f, 1.0f},
                                           AxisCase{"OppositeKeysCancel", "Horizontal", {Key::A, Key::Right}, 0.0f, 0.0f, 0.0f},
                                           AxisCase{"LeftKey", "Horizontal", {Key::Left}, 0.0f, 0.0f, -1.0f},
                                           AxisCase{"UpKey", "Vertical", {Key::W}, 0.0f, 0.0f, 1.0f},
                                           AxisCase{"DownKey", "Vertical", {Key::S}, 0.0f, 0.0f, -1.0f},
                                           AxisCase{"JoystickBeatsKeys", "Vertical", {Key::S}, 0.0f, 0.5f, 0.5f},
                                           AxisCase{"ScriptBeatsJoystick", "Vertical", {Key::S}, 0.25f, 0.5f, 0.25f},
                                           AxisCase{"ScriptClampedToOne", "Horizontal", {}, 3.0f, 0.0f, 1.0f},
                                           AxisCase{"JoystickClampedToMinusOne", "Horizontal", {}, 0.0f, -2.0f, -1.0f},
                                           AxisCase{"UnknownAxis", "Unknown", {Key::D}, 0.0f, 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.label); });

TEST(Input, ClearForgetsHeldKeysQueuedEventsAndAxes) {
    Input in;
    in.queue_key(Key::W, true);
    in.sample();
    // D is queued but not yet sampled, while W is already held, so clear() has to drop both kinds
    // of state. The sample after it would bring D down if the event were still waiting.
    in.queue_key(Key::D, true);
    in.set_axis("Horizontal", 1.0f);
    in.set_joystick(0.3f, 0.3f);
    in.clear();
    in.sample();
    EXPECT_FALSE(in.get_key(Key::W));
    EXPECT_FALSE(in.get_key(Key::D));
    EXPECT_FLOAT_EQ(in.get_axis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(in.get_axis("Vertical"), 0.0f);
}

TEST(Input, KeyNames) {
    EXPECT_EQ(platform::key_from_name("A"), Key::A);
    EXPECT_EQ(platform::key_from_name("Z"), Key::Z);
    EXPECT_EQ(platform::key_from_name("SPACE"), Key::Space);
    EXPECT_EQ(platform::key_from_name("ESCAPE"), Key::Escape);
    // Names match by case and as a whole; anything else gives nullopt, not some default key.
    EXPECT_EQ(platform::key_from_name("a"), std::nullopt);
    EXPECT_EQ(platform::key_from_name("AB"), std::nullopt);
    EXPECT_EQ(platform::key_from_name(""), std::nullopt);
    // Every key's name reads back as that key, so a recording replays it.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        // The loop needs the key values to run from 0 up to Count without gaps. The number is
        // printed on failure to tell which key broke.
        EXPECT_EQ(platform::key_from_name(platform::key_name(static_cast<Key>(k))), static_cast<Key>(k)) << k;
    }
}

}  // namespace
