#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/movement/CarController.h"
#include "platform/movement/CarControls.h"
#include "platform/movement/HoldButton.h"
#include "platform/movement/SteeringWheel.h"
#include "platform/store/KeyValueStore.h"

namespace {

using platform::CarControlScheme;
using platform::CarController;
using platform::CarControls;
using platform::HoldButton;
using platform::Quat;
using platform::RigidbodyConstraints;
using platform::SteeringWheel;
using platform::Vec3;

// A 900 kg car on a wide floor, facing +z, with its controls canvas: one
// widget group per scheme, pedals shared by all.
class Driving : public PhysicsFixture {
public:
    void SetUp() override {
        build = [this](platform::Scene& s) {
            auto& floor = s.create("Floor");
            floor.transform().set_local_position({0, -0.5f, 0});
            box(floor, {400, 1, 400});

            auto& canvas = s.create("Car_Controls_Canvas");
            canvas.set_active(canvas_shown);
            auto& c = canvas.add_component<CarControls>();
            c.scheme_key = "chooser";
            c.tilt_group = &s.create("Tilt_Controls", &canvas);
            c.wheel_group = &s.create("Wheel_Controls", &canvas);
            c.buttons_group = &s.create("Button_Controls", &canvas);
            c.wheel = &s.create("Wheel", c.wheel_group).add_component<SteeringWheel>(platform::Rect{100, 600, 400, 400});
            c.tilt_pad = &s.create("Tilt_Pad", c.tilt_group).add_component<SteeringWheel>(platform::Rect{0, 800, 700, 200});
            c.tilt_pad->grip = SteeringWheel::Grip::Slide;
            c.left_button = &s.create("Left", c.buttons_group).add_component<HoldButton>();
            c.right_button = &s.create("Right", c.buttons_group).add_component<HoldButton>();
            c.accelerate_button = &s.create("Accelerate", &canvas).add_component<HoldButton>();
            c.brake_button = &s.create("Brake", &canvas).add_component<HoldButton>();

            auto& car = s.create("Car");
            car.set_tag("Car");
            car.transform().set_local_position({0, 0.5f, 0});
            box(car, {1.6f, 1, 3});  // the controller takes its friction off
            car.add_component<platform::Rigidbody>(900.0f).set_constraints(constraints);
            car.add_component<CarController>().controls = &c;
        };
    }
    void load_with_scheme(int stored) {
        engine.store().set_int("chooser", stored);
        load();
        steps(1);
    }
    platform::GameObject& car() { return object("Car"); }
    CarController& controller() { return *car().get_component<CarController>(); }
    CarControls& controls() { return *object("Car_Controls_Canvas").get_component<CarControls>(); }
    void axes(float h, float v) {
        engine.input().set_axis("Horizontal", h);
        engine.input().set_axis("Vertical", v);
    }
    float speed() { return controller().forward_speed(); }

    bool canvas_shown = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

TEST_F(Driving, AcceleratesWithVerticalUpToTheTopSpeed) {
    load_with_scheme(3);
    axes(0, 1);
    steps(50);
    EXPECT_NEAR(speed(), 6.0f, 0.2f);  // 6 m/s² for a second
    EXPECT_GT(car().transform().position().z, 2.5f);
    EXPECT_NEAR(car().transform().position().x, 0.0f, 0.01f);
    steps(250);
    EXPECT_NEAR(speed(), controller().max_speed, 0.2f);
    EXPECT_LE(speed(), controller().max_speed + 0.05f);
}

TEST_F(Driving, SteersRightWithHorizontalAndTurnsMoreWhenFaster) {
    load_with_scheme(3);
    axes(1, 0);
    steps(50);
    // Standing still the wheel turns nothing.
    EXPECT_NEAR(car().transform().forward().x, 0.0f, 1e-3f);
    axes(1, 1);
    steps(100);
    const Vec3 forward = car().transform().forward();
    EXPECT_GT(forward.x, 0.5f);
    EXPECT_GT(car().transform().position().x, 1.0f);
    // Upright all the way round.
    EXPECT_NEAR(car().transform().up().y, 1.0f, 1e-3f);
    // The grip keeps the car going where it points.
    const Vec3 v = car().get_component<platform::Rigidbody>()->velocity();
    const Vec3 heading = Vec3{v.x, 0, v.z}.normalized();
    EXPECT_GT(heading.dot(forward), 0.98f);
}

TEST_F(Driving, BrakesToAStopThenReversesSlowly) {
    load_with_scheme(3);
    axes(0, 1);
    steps(100);
    const float cruising = speed();
    ASSERT_GT(cruising, 10.0f);
    axes(0, -1);
    steps(40);  // 14 m/s² stops 12 m/s in well under a second
    EXPECT_NEAR(speed(), 0.0f, 0.3f);
    steps(150);
    EXPECT_LT(speed(), -2.0f);
    EXPECT_GE(speed(), -controller().max_reverse_speed - 0.05f);

    // Coasting slows far less than braking.
    axes(0, 1);
    steps(200);
    const float before = speed();
    axes(0, 0);
    steps(40);
    EXPECT_GT(speed(), before - 2.0f);
    EXPECT_LT(speed(), before);
}

struct StillCase {
    const char* name;
    bool canvas_shown;
    RigidbodyConstraints constraints;
};

class StandsStill : public Driving, public ::testing::WithParamInterface<StillCase> {};

// A parked car (frozen body) and a car whose controls are hidden (the player
// walks with the same axes) do not move.
TEST_P(StandsStill, IgnoresTheAxes) {
    canvas_shown = GetParam().canvas_shown;
    constraints = GetParam().constraints;
    load_with_scheme(3);
    axes(1, 1);
    steps(100);
    EXPECT_NEAR(car().transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(car().transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(car().transform().forward().z, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandsStill,
                         ::testing::Values(StillCase{"Frozen", true, RigidbodyConstraints::FreezeAll},
                                           StillCase{"ControlsHidden", false, RigidbodyConstraints::None}),
                         [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.name); });

struct SchemeCase {
    const char* name;
    int stored;
    CarControlScheme scheme;
    const char* shown_group;
};

class Schemes : public Driving, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(Schemes, TheStoredChoiceShowsItsControls) {
    const SchemeCase& c = GetParam();
    load_with_scheme(c.stored);
    EXPECT_EQ(controls().scheme(), c.scheme);
    for (const char* group : {"Tilt_Controls", "Wheel_Controls", "Button_Controls"}) {
        EXPECT_EQ(object(group).active_in_hierarchy(), std::string(group) == c.shown_group) << group;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, Schemes,
    ::testing::Values(SchemeCase{"Tilt", 1, CarControlScheme::Tilt, "Tilt_Controls"},
                      SchemeCase{"SteeringWheel", 2, CarControlScheme::SteeringWheel, "Wheel_Controls"},
                      SchemeCase{"Buttons", 3, CarControlScheme::Buttons, "Button_Controls"},
                      SchemeCase{"NeverChosen", 0, CarControlScheme::Buttons, "Button_Controls"},
                      SchemeCase{"UnknownValue", 7, CarControlScheme::Buttons, "Button_Controls"}),
    [](const ::testing::TestParamInfo<SchemeCase>& info) { return std::string(info.param.name); });

TEST_F(Driving, TheSchemeIsReadAgainEachTimeTheControlsAreShown) {
    load_with_scheme(1);
    EXPECT_EQ(controls().scheme(), CarControlScheme::Tilt);
    object("Car_Controls_Canvas").set_active(false);
    engine.store().set_int("chooser", 2);
    object("Car_Controls_Canvas").set_active(true);
    EXPECT_EQ(controls().scheme(), CarControlScheme::SteeringWheel);
    EXPECT_TRUE(object("Wheel_Controls").active_in_hierarchy());
    EXPECT_FALSE(object("Tilt_Controls").active_in_hierarchy());
}

// Each scheme steers from its own widget, and from the axis when that is idle.
TEST_F(Driving, EachSchemeSteersFromItsOwnControls) {
    load_with_scheme(1);
    engine.input().set_tilt(0.4f, 0.0f);
    EXPECT_FLOAT_EQ(controls().steering(), 0.4f);
    engine.input().set_tilt(0.0f, 0.0f);
    axes(-1, 0);
    EXPECT_FLOAT_EQ(controls().steering(), -1.0f);
    axes(0, 0);

    engine.store().set_int("chooser", 2);
    controls().apply_scheme();
    auto& wheel = *object("Wheel").get_component<SteeringWheel>();
    wheel.drag_to(300, 600);  // grab at the top of the wheel (centre 300, 800)
    wheel.drag_to(500, 800);  // a quarter turn clockwise
    EXPECT_NEAR(wheel.angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(controls().steering(), 0.75f, 1e-3f);
    wheel.drag_to(300, 1000);  // on past full lock
    EXPECT_NEAR(controls().steering(), 1.0f, 1e-3f);
    wheel.release();
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
    engine.input().set_tilt(0.4f, 0.0f);  // tilt means nothing to the wheel scheme
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
    engine.input().set_tilt(0.0f, 0.0f);

    engine.store().set_int("chooser", 3);
    controls().apply_scheme();
    auto& right = *object("Right").get_component<HoldButton>();
    auto& left = *object("Left").get_component<HoldButton>();
    right.press();
    EXPECT_FLOAT_EQ(controls().steering(), 1.0f);
    left.press();
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
    right.release();
    EXPECT_FLOAT_EQ(controls().steering(), -1.0f);
    left.release();
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
}

// Without a tilt sensor (a desktop, a mouse) the tilt scheme steers by a
// drag left and right on its strip, from wherever the finger pressed; a
// device's tilt, when there is one, comes first.
TEST_F(Driving, TiltWithoutASensorSteersByDraggingSideways) {
    load_with_scheme(1);
    auto& pad = *object("Tilt_Pad").get_component<SteeringWheel>();
    pad.drag_to(500, 900);  // pressed right of the strip's middle: no turn yet
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
    pad.drag_to(370, 880);  // half of the reach to the left, the finger a little up
    EXPECT_NEAR(controls().steering(), -0.5f, 1e-4f);
    pad.drag_to(900, 950);  // past full lock to the right
    EXPECT_FLOAT_EQ(controls().steering(), 1.0f);
    engine.input().set_tilt(-0.3f, 0.0f);
    EXPECT_FLOAT_EQ(controls().steering(), -0.3f);
    engine.input().set_tilt(0.0f, 0.0f);
    pad.release();
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
    // The sideways drag drives nothing: the pedals and the axis do.
    pad.drag_to(100, 900);
    pad.drag_to(100, 600);
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
    EXPECT_FLOAT_EQ(controls().throttle(), 0.0f);
    // The strip belongs to the tilt scheme only.
    pad.drag_to(400, 600);
    engine.store().set_int("chooser", 3);
    controls().apply_scheme();
    EXPECT_FLOAT_EQ(controls().steering(), 0.0f);
}

TEST_F(Driving, ThePedalsDriveAndTheBrakeWins) {
    load_with_scheme(3);
    auto& accelerate = *object("Accelerate").get_component<HoldButton>();
    auto& brake = *object("Brake").get_component<HoldButton>();
    axes(0, -1);
    accelerate.press();
    EXPECT_FLOAT_EQ(controls().throttle(), 1.0f);
    brake.press();
    EXPECT_FLOAT_EQ(controls().throttle(), -1.0f);
    brake.release();
    steps(50);
    EXPECT_GT(speed(), 5.0f);
    // Hiding the controls lets go of the pedal.
    object("Car_Controls_Canvas").set_active(false);
    object("Car_Controls_Canvas").set_active(true);
    EXPECT_FALSE(accelerate.held());
    EXPECT_FLOAT_EQ(controls().throttle(), -1.0f);
}

}  // namespace

namespace {

// One finger drives: a tap on the accelerator sets a gentle cruise that
// leaves the finger free to steer; a second tap, or the brake, ends it. A
// press held longer than a tap is the pedal as ever, and sets no cruise.
TEST_F(Driving, ATapOnTheAcceleratorCruisesUntilTappedAgainOrBraked) {
    load_with_scheme(3);
    auto& accelerate = *object("Accelerate").get_component<HoldButton>();
    auto& brake = *object("Brake").get_component<HoldButton>();
    auto& right = *object("Right").get_component<HoldButton>();
    const auto tap = [&](HoldButton& b) {
        b.press();
        steps(5);
        b.lift();
        steps(1);
    };
    tap(accelerate);
    EXPECT_TRUE(controls().cruising());
    EXPECT_TRUE(accelerate.locked) << "drawn down while it cruises";
    steps(250);
    EXPECT_NEAR(speed(), controller().cruise_speed, 0.1f);
    // The same finger steers.
    right.press();
    steps(50);
    right.lift();
    EXPECT_GT(car().transform().forward().x, 0.5f);
    steps(50);
    EXPECT_NEAR(speed(), controller().cruise_speed, 0.2f);
    tap(accelerate);
    EXPECT_FALSE(controls().cruising());
    EXPECT_FALSE(accelerate.locked);
    steps(100);
    EXPECT_LT(speed(), controller().cruise_speed - 1.5f) << "coasting down";

    tap(accelerate);
    ASSERT_TRUE(controls().cruising());
    brake.press();
    steps(1);
    EXPECT_FALSE(controls().cruising());
    brake.lift();

    accelerate.press();
    steps(40);  // held: full throttle, no tap
    accelerate.lift();
    steps(1);
    EXPECT_FALSE(controls().cruising());
    // Hidden and shown again (getting out and in), the car starts without a cruise.
    tap(accelerate);
    object("Car_Controls_Canvas").set_active(false);
    object("Car_Controls_Canvas").set_active(true);
    EXPECT_FALSE(controls().cruising());
}

// A wall across the car's way at a slant that stops a plain car dead: pushed into it, the car turns
// along it and goes on by it, instead of staying stuck with its nose in it.
TEST_F(Driving, DrivenIntoAWallAtASlantItSlidesAlongIt) {
    build = [base = build](platform::Scene& s) {
        base(s);
        auto& wall = s.create("Hedge");
        wall.transform().set_local_position({0, 1, 8});
        wall.transform().set_local_euler({0, 20, 0});  // its face turned 20° from square on
        box(wall, {60, 2, 1});
    };
    load_with_scheme(3);
    axes(0, 1);
    steps(400);
    const Vec3 at = car().transform().position();
    const Vec3 along = Quat::angle_axis(20.0f, Vec3::up()).rotate(Vec3::right());
    EXPECT_GT(std::fabs(at.dot(along)), 15.0f) << "gone far along the wall";
    EXPECT_GT(speed(), 5.0f);
    EXPECT_NEAR(std::fabs(car().transform().forward().dot(along)), 1.0f, 0.05f) << "turned along it";
}

// Held square against a wall (no speed), the wheel still turns it away.
TEST_F(Driving, HeldAgainstAWallItStillSteersAway) {
    build = [base = build](platform::Scene& s) {
        base(s);
        auto& wall = s.create("Hedge");
        wall.transform().set_local_position({0, 1, 3});
        box(wall, {60, 2, 1});
    };
    load_with_scheme(3);
    axes(0, 1);
    steps(100);
    ASSERT_LT(std::fabs(speed()), 0.5f);
    EXPECT_TRUE(controller().blocked());
    EXPECT_NEAR(car().transform().forward().z, 1.0f, 1e-3f) << "square on, nothing turns it";
    axes(1, 1);
    steps(100);
    EXPECT_GT(car().transform().position().x, 1.5f) << "turned and got away along the wall";
    EXPECT_GT(speed(), 3.0f);
}

}  // namespace
