/*
 * Checks how presses, moves and releases of numbered pointers find their on-screen widget and stay
 * with it until they are let go. Most tests load a freshly built scene, feed canvas coordinates to
 * the router or to the engine-bound input layer, then read click counts, widget values or the
 * engine's input. Look movement and queued keys need an engine frame before their effect can be
 * read, while clicks sent straight through the router count at once. Further tests cover the
 * Escape key, the device last played with, inherited opacity and the mapping between canvas and
 * window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/movement/HoldButton.h"
#include "platform/movement/SteeringWheel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/EscapeAction.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTraversal.h"
#include "platform/ui/WindowEvent.h"

using namespace platform;

namespace {

// A scene of widgets built from a small description, with a click counter per button.
class UiFixture : public testing::Test {
protected:
    // Must stay declared above engine: members are initialised in order of declaration, and engine
    // binds to what this object returns.
    TestWorld world;
    Engine& engine = world.engine();
    std::map<std::string, int> clicks;

    // Replaces the scene list with a single scene "T" and loads it. The builder has run by the
    // time this returns, so tests may use pointers it filled in. A second call in the same test
    // builds a new scene, and pointers into the old one must not be used after it.
    void load(std::function<void(Scene&)> build) {
        world.set_scenes({{"T", std::move(build)}});
        world.load("T");
    }
    Scene& scene() { return world.scene(); }

    // Canvases with a higher order lie above those with a lower one, whichever was created first.
    GameObject& canvas(Scene& s, const std::string& name, int order = 0) {
        GameObject& c = s.create(name);
        c.add_component<Canvas>(order);
        return c;
    }
    // The listener keeps its own copy of the name, since it outlives this call. A name enters the
    // map at its first click, so an empty map means that nothing has clicked; the Escape tests
    // rely on this.
    Button& button(Scene& s, GameObject& parent, const std::string& name, Rect r) {
        Button& b = s.create(name, &parent).add_component<Button>(r, Color{1, 0, 0, 1});
        b.add_listener([this, name] { ++clicks[name]; });
        return b;
    }
    Panel& panel(Scene& s, GameObject& parent, const std::string& name, Rect r, float alpha) {
        return s.create(name, &parent).add_component<Panel>(r, Color{0, 0, 0, alpha});
    }
    // Shared board on a 1920 by 1080 canvas with y growing downwards. Within a canvas, later
    // siblings lie over earlier ones, so the order of these lines is part of the tests: Glass must
    // follow Play, Greyed must follow Under, and Dialog must follow Covered. Moving or resizing a
    // widget can change what the tap cases below hit.
    void build_board(Scene& s) {
        GameObject& top = canvas(s, "Top", 5);
        // Shares its rectangle with Behind on the lower canvas. Being created first, it can win
        // there just by its canvas order of 5.
        button(s, top, "Front", {1000, 800, 300, 150});
        GameObject& ui = canvas(s, "UI");
        panel(s, ui, "Background", {0, 0, 1920, 1080}, 1.0f);
        button(s, ui, "Play", {100, 100, 400, 200});
        panel(s, ui, "Glass", {50, 50, 300, 300}, 0.0f);
        button(s, ui, "Under", {600, 100, 300, 200});
        button(s, ui, "Greyed", {600, 100, 300, 200}).interactable = false;
        button(s, ui, "Covered", {100, 500, 400, 200});
        panel(s, ui, "Dialog", {50, 450, 600, 400}, 0.9f);
        Button& labelled = button(s, ui, "Labelled", {1000, 100, 400, 200});
        // The text is a child filling the whole button, so a tap on the button meets the text
        // first and has to be traced up to its parent.
        s.create("Label", &labelled.game_object()).add_component<Text>(Rect{0, 0, 400, 200}, "Go");
        // The local position is added to the rectangle: x runs from 1000 + 300 = 1300 to 1500, and
        // the old place is left empty.
        button(s, ui, "Slid", {1000, 500, 200, 100}).game_object().transform().set_local_position({300, 0, 0});
        // Scaling grows the button about its centre at 750: half of 100 times 1.4 is 70, so x runs
        // from 680 to 820. A tap at 690 lies outside the unscaled rectangle but inside the grown
        // one.
        button(s, ui, "Pulsed", {700, 400, 100, 100}).game_object().transform().set_local_scale({1.4f, 1.4f, 1.4f});
        button(s, ui, "Behind", {1000, 800, 300, 150});
        button(s, ui, "Hidden", {1500, 100, 200, 200}).game_object().set_active(false);
        s.create("Stick", &ui).add_component<Joystick>(Rect{1400, 600, 300, 300});
    }
    // Always uses pointer 1, so a test that holds another widget during a tap must hold it with a
    // different number.
    void tap(float x, float y) {
        router.press(scene(), 1, x, y);
        router.release(scene(), 1, x, y);
    }
    PointerRouter router;
};

struct TapCase {
    const char* name;
    float x, y;
    const char* clicked;  // null: nothing clicks
};

class Taps : public UiFixture, public testing::WithParamInterface<TapCase> {};

TEST_P(Taps, ClickTheTopmostButtonUnderThePointer) {
    load([this](Scene& s) { build_board(s); });
    const TapCase& c = GetParam();
    tap(c.x, c.y);
    // Adding up all counters catches a second button clicked by the same tap, which looking at the
    // expected button alone would miss.
    int total = 0;
    for (const auto& [name, n] : clicks) total += n;
    if (c.clicked == nullptr) {
        EXPECT_EQ(total, 0);
    } else {
        EXPECT_EQ(clicks[c.clicked], 1);
        EXPECT_EQ(total, 1);
    }
}

// Cases that expect null still land on the board, on a panel that takes the tap without clicking.
// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Board, Taps,
    testing::Values(TapCase{"plain_button", 450, 250, "Play"},
                    TapCase{"through_a_clear_panel", 200, 200, "Play"},
                    TapCase{"greyed_button_lets_through", 700, 200, "Under"},
                    TapCase{"dialog_swallows", 200, 600, nullptr},
                    TapCase{"label_counts_as_its_button", 1200, 200, "Labelled"},
                    TapCase{"slid_button_where_it_went", 1400, 550, "Slid"},
                    TapCase{"slid_button_not_where_it_was", 1050, 550, nullptr},
                    TapCase{"pulsed_button_at_its_grown_edge", 690, 450, "Pulsed"},
                    TapCase{"higher_canvas_wins", 1100, 850, "Front"},
                    TapCase{"inactive_button", 1600, 200, nullptr},
                    TapCase{"background_only", 1800, 50, nullptr}),
    [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(UiFixture, AReleaseAwayFromTheButtonDoesNotClick) {
    load([this](Scene& s) { build_board(s); });
    router.press(scene(), 7, 300, 200);
    router.move(scene(), 7, 900, 900);
    EXPECT_FALSE(router.release(scene(), 7, 900, 900));
    // Same start and same slide away as before, but the release returns to Play, which spans x 100
    // to 500 and y 100 to 300. Where the pointer is let go decides the click, not whether it left
    // in between.
    router.press(scene(), 7, 300, 200);
    router.move(scene(), 7, 900, 900);
    EXPECT_TRUE(router.release(scene(), 7, 310, 210));  // slid back over it
    EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(UiFixture, TheJoystickFollowsItsPointerAndCentresOnRelease) {
    load([this](Scene& s) { build_board(s); });
    auto* stick = scene().find("Stick")->get_component<Joystick>();
    router.press(scene(), 3, 1550, 750);  // centre
    EXPECT_FLOAT_EQ(stick->horizontal, 0.0f);
    // The stick's half width is 150, so (1700 - 1550) / 150 gives exactly 1. Upwards is positive
    // although canvas y grows downwards: (750 - 600) / 150 is also 1.
    router.move(scene(), 3, 1700, 750);   // right edge
    EXPECT_FLOAT_EQ(stick->horizontal, 1.0f);
    router.move(scene(), 3, 1550, 600);   // top edge: up
    EXPECT_FLOAT_EQ(stick->vertical, 1.0f);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().get_axis("Vertical"), 1.0f);
    // A second finger tapping a button meanwhile does not disturb the stick.
    tap(450, 250);
    EXPECT_EQ(clicks["Play"], 1);
    EXPECT_FLOAT_EQ(stick->vertical, 1.0f);
    router.release(scene(), 3, 1550, 600);
    EXPECT_FLOAT_EQ(stick->vertical, 0.0f);
    // No frame runs after the release, so the axis has to be back at zero at once.
    EXPECT_FLOAT_EQ(engine.input().get_axis("Vertical"), 0.0f);
}

TEST_F(UiFixture, PedalsAreHeldFromPressToReleaseAndTheWheelTurnsWithItsFinger) {
    HoldButton* pedal = nullptr;
    SteeringWheel* wheel = nullptr;
    load([&](Scene& s) {
        GameObject& ui = canvas(s, "Car_Controls_Canvas", 2);
        pedal = &s.create("Accelerate_Button", &ui).add_component<HoldButton>(Rect{1600, 700, 200, 200});
        wheel = &s.create("Steering_Wheel", &ui).add_component<SteeringWheel>(Rect{100, 600, 400, 400});
    });
    router.press(scene(), 1, 1700, 800);
    EXPECT_TRUE(pedal->held());
    router.move(scene(), 1, 1200, 300);  // the thumb slides off: still pressing
    EXPECT_TRUE(pedal->held());
    // The wheel's centre is (300, 800). The finger starts 180 above it and ends 180 to its right,
    // while pointer 1 still holds the pedal.
    router.press(scene(), 2, 300, 620);  // top of the wheel
    router.move(scene(), 2, 480, 800);   // a quarter turn clockwise
    EXPECT_GT(wheel->value(), 0.5f);
    router.release(scene(), 1, 1200, 300);
    EXPECT_FALSE(pedal->held());
    router.release(scene(), 2, 480, 800);
    // Letting go returns the wheel to zero straight away, without a frame in between.
    EXPECT_FLOAT_EQ(wheel->value(), 0.0f);
}

TEST_F(UiFixture, LosingFocusCentresAHeldJoystick) {
    load([this](Scene& s) { build_board(s); });
    auto* stick = scene().find("Stick")->get_component<Joystick>();
    // (1690 - 1550) / 150 is about 0.93, inside the rim and above the 0.9 asked for.
    router.press(scene(), 3, 1690, 750);
    EXPECT_GT(stick->horizontal, 0.9f);
    router.cancel_all();
    EXPECT_FLOAT_EQ(stick->horizontal, 0.0f);
    EXPECT_FALSE(router.holding());
}

// The look area lies under everything on the right half: a drag there turns
// the view by as much as the pointer moved, and only there.
TEST_F(UiFixture, ADragOnTheLookAreaLooksAroundAndTheWidgetsOverItKeepTheirPointers) {
    Joystick* stick = nullptr;
    load([&](Scene& s) {
        // The order of -100 keeps the look area beneath the widgets of the other canvas, which
        // therefore get the first claim on a press.
        GameObject& look = canvas(s, "Look", -100);
        s.create("Drag_Area", &look).add_component<DragArea>(Rect{960, 0, 960, 1080});
        GameObject& ui = canvas(s, "UI", 1);
        button(s, ui, "Pause", {1700, 40, 160, 160});
        stick = &s.create("Stick", &ui).add_component<Joystick>(Rect{100, 700, 300, 300});
    });
    router.press(scene(), 1, 1200, 500);
    router.move(scene(), 1, 1260, 480);
    // Both moves fall before one frame and add up: 60 + 40 = 100 across and -20 - 10 = -30 down.
    // The vertical amount keeps the canvas direction, negative for upwards.
    router.move(scene(), 1, 1300, 470);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 100.0f);
    EXPECT_FLOAT_EQ(engine.input().look_y(), -30.0f);
    // Held still, the next frame looks no further.
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 0.0f);
    // Released, later movement of that pointer looks nowhere.
    EXPECT_FALSE(router.release(scene(), 1, 1300, 470));
    router.move(scene(), 1, 1500, 470);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 0.0f);

    // Two fingers on the area: the view never jumps from one to the other,
    // and the finger that goes on moving goes on looking.
    router.press(scene(), 6, 1100, 300);
    router.press(scene(), 7, 1700, 900);
    // The fingers move by 10 and 20 within one frame, yet the view is expected to stay still.
    // After that, pointer 7 going from 1720 to 1750 counts for its own 30, not for its distance
    // from pointer 6.
    router.move(scene(), 6, 1110, 300);
    router.move(scene(), 7, 1720, 900);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 0.0f);
    router.move(scene(), 7, 1750, 900);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 30.0f);
    router.release(scene(), 6, 1110, 300);
    router.release(scene(), 7, 1750, 900);

    // A button over the area still clicks, and a drag that began on it looks nowhere.
    router.press(scene(), 2, 1780, 120);
    router.move(scene(), 2, 1790, 110);
    EXPECT_TRUE(router.release(scene(), 2, 1790, 110));
    EXPECT_EQ(clicks["Pause"], 1);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 0.0f);
    // The stick, on the left half, walks while another finger looks around.
    router.press(scene(), 3, 250, 850);
    // From the stick's centre at (250, 850) to its top edge is 150, a full push. Pointer 4
    // meanwhile goes from 1000 to 960, which gives the look of -40.
    router.move(scene(), 3, 250, 700);
    router.press(scene(), 4, 1000, 300);
    router.move(scene(), 4, 960, 300);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(stick->vertical, 1.0f);
    EXPECT_FLOAT_EQ(engine.input().look_x(), -40.0f);
    // The left half is not the look area: a drag there is nothing.
    router.cancel_all();
    // Both 700 and 800 lie left of the area's edge at 960 and right of the stick, which ends at
    // 400.
    router.press(scene(), 5, 700, 300);
    router.move(scene(), 5, 800, 300);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.input().look_x(), 0.0f);
}

TEST_F(UiFixture, PanelOpacityFadesEverythingBelowIt) {
    load([this](Scene& s) {
        GameObject& ui = canvas(s, "UI");
        Panel& outer = panel(s, ui, "Outer", {100, 100, 800, 800}, 1.0f);
        outer.set_opacity(0.5f);
        Panel& inner = panel(s, outer.game_object(), "Inner", {10, 10, 100, 100}, 1.0f);
        inner.set_opacity(0.5f);
        button(s, inner.game_object(), "Deep", {5, 5, 50, 50});
    });
    // Parents come before their children in the collected list, and the canvas object adds no item
    // of its own, so the button is the third item.
    const auto items = UiTraversal::collect(scene());
    ASSERT_EQ(items.size(), 3u);
    // Opacities multiply down the tree: 0.5 * 0.5 = 0.25. The rectangle adds up in the same way,
    // 100 + 10 + 5 = 115 on both axes.
    EXPECT_FLOAT_EQ(items[2].opacity, 0.25f);
    EXPECT_EQ(items[2].rect, (Rect{115, 115, 50, 50}));  // parents' offsets added
}

// One row of buttons and the one that Escape should click. The defaults let a case spell out just
// the flags that differ, so {"Back_B", kBack, true, false} is shown but greyed.
struct EscapeCase {
    const char* name;
    struct Shown {
        const char* name;
        ButtonRole role;
        bool active = true;
        bool interactable = true;
    };
    std::vector<Shown> buttons;
    const char* clicked;  // null: nothing
};

class Escape : public UiFixture, public testing::WithParamInterface<EscapeCase> {};

// The back key reaches the buttons through the engine's input: a queued
// Escape acts in the next frame's input sampling, as in a window.
TEST_P(Escape, PausesInPlayAndGoesBackElsewhere) {
    const EscapeCase& c = GetParam();
    engine.set_input_routing(std::make_unique<UiInput>(engine));
    load([this, &c](Scene& s) {
        GameObject& ui = canvas(s, "UI");
        // Buttons are 100 wide and placed 150 apart, so they never overlap. Which one counts as
        // topmost comes from their order in the list.
        float x = 0;
        for (const EscapeCase::Shown& shown : c.buttons) {
            Button& b = button(s, ui, shown.name, {x, 0, 100, 100});
            b.role = shown.role;
            b.interactable = shown.interactable;
            b.game_object().set_active(shown.active);
            x += 150;
        }
    });
    // No release is ever queued, so the key stays down through both frames, which the check for a
    // repeated press needs.
    engine.input().queue_key(Key::Escape, true);
    EXPECT_TRUE(clicks.empty()) << "nothing before the frame";
    engine.frame(1.0f / 60);
    // Comparing whole maps also fails on any extra click. With no expected button the map stays
    // empty and matches a scene where nothing was pressed.
    std::map<std::string, int> wanted;
    if (c.clicked != nullptr) wanted[c.clicked] = 1;
    EXPECT_EQ(clicks, wanted);
    engine.frame(1.0f / 60);  // still held: no second press
    EXPECT_EQ(clicks, wanted);
}

constexpr ButtonRole kBack = ButtonRole::Back;
constexpr ButtonRole kPause = ButtonRole::Pause;
constexpr ButtonRole kNone = ButtonRole::None;

// A Pause button decides the play scene cases by being there at all. Shown, it takes the key
// although Back_Pressed comes later in the list; inactive, it still keeps the key from falling
// through to Back_Pressed.
INSTANTIATE_TEST_SUITE_P(
    Rules, Escape,
    testing::Values(EscapeCase{"back_button", {{"Play", kNone}, {"Back_Pressed", kBack}}, "Back_Pressed"},
                    EscapeCase{"only_a_declared_role_counts", {{"Back_Pressed", kNone}, {"Go_Home", kBack}}, "Go_Home"},
                    EscapeCase{"inactive_back_skipped", {{"Backbtn", kBack, false}, {"Shop_Back", kBack}}, "Shop_Back"},
                    EscapeCase{"greyed_back_skipped", {{"Back_A", kBack}, {"Back_B", kBack, true, false}}, "Back_A"},
                    EscapeCase{"topmost_back_wins", {{"Back_A", kBack}, {"Back_B", kBack}}, "Back_B"},
                    EscapeCase{"play_scene_pauses", {{"Pause", kPause}, {"Back_Pressed", kBack}}, "Pause"},
                    EscapeCase{"play_scene_already_paused", {{"Pause", kPause, false}, {"Back_Pressed", kBack}},
                               nullptr},
                    EscapeCase{"nothing_to_press", {{"Play", kNone}}, nullptr}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST_F(UiFixture, FingersOfAnEndedSceneAreForgotten) {
    // Its pointer calls take no scene, unlike the router's, so it has to notice by itself that the
    // engine has moved on to another scene.
    UiInput ui(engine);
    load([this](Scene& s) { build_board(s); });
    ui.pointer_down(2, 1550, 750);  // the stick
    EXPECT_TRUE(ui.holding(2));
    load([this](Scene& s) { build_board(s); });
    EXPECT_FALSE(ui.holding(2));
    EXPECT_FALSE(ui.pointer_up(2, 450, 250));
    ui.pointer_down(3, 450, 250);
    EXPECT_TRUE(ui.pointer_up(3, 450, 250));
    EXPECT_EQ(clicks["Play"], 1);
}

// Hints name the controls of the device in use: the last finger or key of a
// keyboard says which. The mouse, the back key (phones have one) and a key
// that an on-screen button taps say nothing.
TEST_F(UiFixture, TheDeviceInUseIsWhatThePlayerLastPlayedWith) {
    UiInput ui(engine);
    load([this](Scene& s) { build_board(s); });
    Input& input = engine.input();
    struct Step {
        const char* what;
        std::function<void()> act;
        InputDevice then;
    };
    // The steps build on each other and must stay in this order. The mouse comes up once under
    // Keys and once under Touch, because a single try could not tell "changes nothing" from "sets
    // that device".
    const Step steps[] = {
        {"nothing yet", [] {}, InputDevice::Keys},
        {"the mouse", [&] { ui.pointer_down(WindowEvent::kMouse, 450, 250); }, InputDevice::Keys},
        {"a finger", [&] { ui.pointer_down(4, 450, 250); }, InputDevice::Touch},
        {"the back key", [&] { input.queue_key(Key::Escape, true); }, InputDevice::Touch},
        {"an on-screen key", [&] { input.queue_screen_key(Key::W, true); }, InputDevice::Touch},
        {"the mouse again", [&] { ui.pointer_down(WindowEvent::kMouse, 450, 250); }, InputDevice::Touch},
        {"a key of a keyboard", [&] { input.queue_key(Key::W, true); }, InputDevice::Keys},
        {"a key let go", [&] { input.queue_key(Key::W, false); }, InputDevice::Keys},
        {"a finger again", [&] { ui.pointer_down(9, 1550, 750); }, InputDevice::Touch},
    };
    for (const Step& step : steps) {
        step.act();
        // Queued keys are taken in during the frame, so the device can be read only after it.
        engine.frame(1.0f / 60);
        EXPECT_EQ(input.device(), step.then) << "after " << step.what;
    }
}

TEST_F(UiFixture, WhatTakesAFingerIsTheTopmostButtonControlOrOpaquePanel) {
    load([this](Scene& s) { build_board(s); });
    struct Row {
        float x, y;
        const char* taker;  // null: nothing
        bool button;
    };
    const Row rows[] = {
        {450, 250, "Play", true},     {200, 600, "Dialog", false}, {1550, 750, "Stick", false},
        {700, 200, "Under", true},    {1200, 200, "Labelled", true}, {1800, 50, "Background", false},
    };
    for (const Row& row : rows) {
        // Asked of the class itself, with no press made, so the rows do not affect each other. For
        // the label the answer is the button that owns the text, not the text.
        const PointerRouter::Taker t = PointerRouter::taker_at(scene(), row.x, row.y);
        ASSERT_NE(t.object, nullptr) << row.x << "," << row.y;
        EXPECT_EQ(t.object->name(), row.taker);
        EXPECT_EQ(t.button != nullptr, row.button) << row.taker;
    }
    // Nothing else lies at (1800, 50), so with the background inactive the point has no taker at
    // all.
    scene().find_all_named("Background").front()->set_active(false);
    EXPECT_EQ(PointerRouter::taker_at(scene(), 1800, 50).object, nullptr);
}

TEST(CanvasMapping, FitsTheCanvasAndStretchesFullScreenBackgrounds) {
    // The smaller of 2000 / 1920 and 720 / 1080 sets the scale. The canvas is then 1280 wide,
    // leaving (2000 - 1280) / 2 = 360 at each side.
    const CanvasMapping wide(2000, 720);  // wider than 16:9: room at the sides
    EXPECT_FLOAT_EQ(wide.scale(), 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(wide.to_window_x(0), (2000 - 1280) / 2.0f);
    EXPECT_FLOAT_EQ(wide.to_canvas_x(wide.to_window_x(960)), 960.0f);
    EXPECT_FLOAT_EQ(wide.to_canvas_y(wide.to_window_y(540)), 540.0f);
    // A rectangle covering the whole canvas is stretched over the side margins too, so no bars
    // show. The half-size one below keeps the uniform scale and starts after the margin, at x 360
    // with a size of 640 by 360.
    const Rect bg = wide.to_window({0, 0, 1920, 1080});
    EXPECT_EQ(bg, (Rect{0, 0, 2000, 720}));
    const Rect button = wide.to_window({0, 0, 960, 540});
    EXPECT_EQ(button, (Rect{360, 0, 640, 360}));
}

}  // namespace
