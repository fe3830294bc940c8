#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontWorld.h"
#include "frontend/Pointing_Hand.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapTarget.h"

namespace {

using platform::ImageKind;
using platform::Rect;

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool on_canvas(const Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= platform::kCanvasWidth && r.y + r.h <= platform::kCanvasHeight;
}

// The hand moved by its whole nudge towards what it points at.
Rect nudged(const Pointing_Hand::Placement& p) {
    Rect r = p.rect;
    const float n = Pointing_Hand::kNudge;
    switch (p.direction) {
        case ImageKind::HandUp: r.y -= n; break;
        case ImageKind::HandDown: r.y += n; break;
        case ImageKind::HandLeft: r.x -= n; break;
        default: r.x += n; break;
    }
    return r;
}

// What the finger points at lies on that side of the hand.
bool points_towards(const Pointing_Hand::Placement& p, float x, float y) {
    switch (p.direction) {
        case ImageKind::HandUp: return y < p.rect.y;
        case ImageKind::HandDown: return y > p.rect.y + p.rect.h;
        case ImageKind::HandLeft: return x < p.rect.x;
        default: return x > p.rect.x + p.rect.w;
    }
}

// Wherever the thing stands on the canvas, the hand stands beside it on the
// canvas, pointing at it, and stays clear of it even at the end of its nudge.
TEST(HandPlacement, BesideItsThingOnTheCanvasNeverOverIt) {
    struct Case {
        const char* where;
        Rect thing;
        ImageKind direction;
    };
    const Case cases[] = {
        {"a button in the middle", {700, 400, 500, 180}, ImageKind::HandLeft},
        {"a button at the bottom", {660, 860, 600, 180}, ImageKind::HandLeft},
        {"the top left corner", {0, 0, 300, 150}, ImageKind::HandLeft},
        {"the bottom right corner", {1620, 930, 300, 150}, ImageKind::HandRight},
        {"a bar along the bottom", {0, 900, 1920, 180}, ImageKind::HandDown},
        {"a bar along the top", {0, 0, 1920, 180}, ImageKind::HandUp},
        {"a column on the left, full height", {0, 0, 400, 1080}, ImageKind::HandLeft},
        {"a column on the right, full height", {1520, 0, 400, 1080}, ImageKind::HandRight},
        {"a small spot in the sky", {900, 20, 120, 120}, ImageKind::HandLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Pointing_Hand::Placement p = Pointing_Hand::place(c.thing);
        EXPECT_EQ(p.direction, c.direction);
        EXPECT_TRUE(on_canvas(p.rect));
        EXPECT_FALSE(overlap(p.rect, c.thing));
        EXPECT_FALSE(overlap(nudged(p), c.thing)) << "the nudge reaches over it";
        EXPECT_TRUE(points_towards(p, c.thing.x + c.thing.w * 0.5f, c.thing.y + c.thing.h * 0.5f));
    }
}

// Other buttons on the screen keep the hand off them where a side has room
// (so that it never seems to point at the wrong one); where none has, it
// still stands by its own thing.
TEST(HandPlacement, KeepsClearOfTheOtherButtons) {
    const Rect middle{760, 400, 400, 200};
    const Rect left{300, 400, 400, 200};
    const Rect right{1220, 400, 400, 200};
    const Rect below{760, 650, 400, 200};
    const Rect above{760, 150, 400, 200};
    struct Case {
        const char* where;
        std::vector<Rect> others;
        ImageKind direction;
    };
    const Case cases[] = {
        {"alone", {}, ImageKind::HandLeft},
        {"in a row", {left, right}, ImageKind::HandUp},
        {"in a row above another", {left, right, below}, ImageKind::HandDown},
        {"hemmed in", {left, right, below, above}, ImageKind::HandLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Pointing_Hand::Placement p = Pointing_Hand::place(middle, c.others);
        EXPECT_EQ(p.direction, c.direction);
        EXPECT_FALSE(overlap(p.rect, middle));
        if (c.direction != ImageKind::HandLeft || c.others.empty()) {
            for (const Rect& o : c.others) EXPECT_FALSE(overlap(p.rect, o) || overlap(nudged(p), o));
        }
    }
}

// A thing beyond the canvas (a ride behind the child, far to one side): the
// hand waits at that edge, pointing out the way.
TEST(HandPlacement, AtTheEdgePointingOutForAThingBeyondIt) {
    struct Case {
        const char* where;
        Rect thing;
        ImageKind direction;
    };
    const Case cases[] = {
        {"far left", {-900, 500, 180, 180}, ImageKind::HandLeft},
        {"far right", {2500, 200, 180, 180}, ImageKind::HandRight},
        {"above", {800, -600, 180, 180}, ImageKind::HandUp},
        {"behind, below", {300, 1480, 180, 180}, ImageKind::HandDown},
        {"below and far right", {2600, 1300, 180, 180}, ImageKind::HandRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Pointing_Hand::Placement p = Pointing_Hand::place(c.thing);
        EXPECT_EQ(p.direction, c.direction);
        EXPECT_TRUE(on_canvas(p.rect));
        EXPECT_TRUE(on_canvas(nudged(p))) << "nudged off the screen";
        EXPECT_TRUE(points_towards(p, c.thing.x + c.thing.w * 0.5f, c.thing.y + c.thing.h * 0.5f));
    }
}

class HandOnTheRoad : public ::testing::Test {
protected:
    Pointing_Hand& hand() { return *world.obj("Hand_Canvas").get_component<Pointing_Hand>(); }
    platform::GameObject& picture() { return world.obj("Pointing_Hand"); }
    Rect drawn(const std::string& path) {
        const platform::TapTarget t = platform::TapTarget::of(world.scene(), world.obj(path));
        EXPECT_TRUE(t.drawn) << path;
        return t.rect;
    }
    // Over two nudges, frame by frame, the hand shows the step and is never
    // over the button as drawn (pulse and all).
    void expect_pointing_at(const std::string& key, const std::string& button) {
        SCOPED_TRACE(key + " at " + button);
        ASSERT_TRUE(picture().active_in_hierarchy());
        EXPECT_EQ(hand().showing(), key);
        for (int frame = 0; frame < 120; ++frame) {
            world.frames(1);
            ASSERT_TRUE(picture().active_in_hierarchy());
            const Rect h = drawn("Pointing_Hand");
            ASSERT_FALSE(overlap(h, drawn(button))) << "frame " << frame;
            ASSERT_TRUE(on_canvas(h));
        }
    }
    // A finger on the screen, as the widget layer reports it.
    void tap() { world.engine().input().note_press(); }
    FrontWorld world;
};

// Along the first road the hand shows each step in turn, clear of it.
TEST_F(HandOnTheRoad, ShowsEachStepBesideItsButton) {
    world.load("Main_Menu_Scene");
    world.seconds(5.9);
    EXPECT_FALSE(picture().active_in_hierarchy()) << "too soon";
    world.seconds(0.2);
    expect_pointing_at("Hand_Play", "Play_Button");
    tap();
    world.frames(1);
    EXPECT_FALSE(picture().active_in_hierarchy()) << "a tap hides it";
    ASSERT_TRUE(world.press("Play_Button"));
    EXPECT_EQ(world.store("Hand_Play"), 1);
    world.seconds(6.1);
    expect_pointing_at("Hand_Day", "Level_Selection_Scene1");

    ASSERT_TRUE(world.press("Level_Selection_Scene1"));
    world.frames(1);
    ASSERT_EQ(world.scene_name(), "Player_Selection_IM");
    world.seconds(6.2);
    expect_pointing_at("Hand_Friend", "RIght_Arrow");
    ASSERT_TRUE(world.press("Left_Arrow")) << "either arrow picks another friend";
    EXPECT_EQ(world.store("Hand_Friend"), 1);
    world.seconds(6.1);
    expect_pointing_at("Hand_Start", "Select_Button_Pressed");
}

// In the park the hand shows the way to the ride nearest the child, and
// once the child stands at it, that ride's button.
TEST_F(HandOnTheRoad, ShowsTheWayToTheNearestRideThenItsButton) {
    world.set_store("Selected_Gun", 1);
    world.load("Game_Play_IM");
    world.frames(2);
    struct Ride {
        const char* area;
        const char* button;
    };
    for (const Ride ride : {Ride{"Ghora_Point_Trigger", "Horse_Get_In"}, Ride{"Peengh_Point", "Peeng_In_Button"},
                            Ride{"Horizontal_Jholla_POint_Trigger", "H_Jhola_In_Button"}}) {
        SCOPED_TRACE(ride.area);
        // A few steps away from the ride, looking at it: its spot is on the screen.
        platform::GameObject& child = world.obj("Dummy1");
        const platform::Vec3 spot = world.obj(ride.area).transform().position();
        child.transform().set_position(spot + platform::Vec3{0, 0, -7});
        tap();
        world.seconds(6.2);
        ASSERT_TRUE(picture().active_in_hierarchy());
        EXPECT_EQ(hand().showing(), "Hand_Ride");
        const platform::Camera* camera = platform::drawing_camera(world.scene());
        ASSERT_NE(camera, nullptr);
        const auto seen = platform::view_point(*camera, spot, platform::kCanvasWidth, platform::kCanvasHeight);
        ASSERT_TRUE(seen.has_value());
        const Pointing_Hand::Placement p{drawn("Pointing_Hand"),
                                         picture().get_component<platform::Image>()->kind};
        EXPECT_TRUE(points_towards(p, seen->x, seen->y)) << "not towards the ride at " << seen->x << "," << seen->y;

        child.transform().set_position(spot);
        world.frames(3);
        ASSERT_TRUE(world.active(ride.button));
        expect_pointing_at("Hand_Ride", ride.button);
    }
    // Paused, the child can neither walk nor ride: nothing to point at.
    tap();
    ASSERT_TRUE(world.press("pause_Button"));
    world.seconds(7);
    EXPECT_FALSE(picture().active_in_hierarchy());
    tap();
    ASSERT_TRUE(world.press("Resume"));
    world.seconds(6.5);
    EXPECT_TRUE(picture().active_in_hierarchy());
    ASSERT_TRUE(world.press("H_Jhola_In_Button"));
    EXPECT_EQ(world.store("Hand_Ride"), 1);
    world.seconds(7);
    EXPECT_FALSE(picture().active_in_hierarchy());
}

// The level road has its own pointers to its goals: no hand there.
TEST_F(HandOnTheRoad, TheLevelRoadHasNoHand) {
    world.load("Game_Play_Scene");
    world.seconds(7);
    EXPECT_EQ(world.scene().find("Hand_Canvas"), nullptr);
}

}  // namespace
