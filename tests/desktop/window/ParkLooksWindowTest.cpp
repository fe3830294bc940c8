// The park as a child sees it, drawn in a real (offscreen) window: riders in
// view of the ride cameras, the camera turned by a drag, the eight children
// side by side, snow, night and the lowest quality level. With
// FUNPARK_TEST_PICTURES=/some/dir the pictures are written there to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/ScenePass.h"
#include "desktop/render/Screenshot.h"
#include "gameplay/Game_Play_IM.h"
#include "platform/core/Angles.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/movement/OrbitCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundRing.h"
#include "platform/render/LightPool.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"

using namespace platform;

namespace {

using Pixels = std::vector<std::uint8_t>;

void keep_picture(const std::string& name, int w, int h, const Pixels& pixels) {
    if (const char* dir = std::getenv("FUNPARK_TEST_PICTURES")) {
        (void)Screenshot::write_png(std::string(dir) + "/" + name + ".png", w, h, pixels);
    }
}

// The park itself, with a stored child and mode, at a quality level.
struct Park {
    Park(int child, int mode, int level, int width = 640, int height = 360)
        : f(options(width, height)), width(width), height(height) {
        f.app().engine().store().set_int("Selected_Gun", child);
        f.app().engine().store().set_int("MyMode", mode);
        f.load_first_scene();
        f.open_window();
        f.app().engine().set_quality_level(level);
        f.step(3);
    }
    static CommandLine options(int width, int height) {
        CommandLine o = WindowFixture::small_window();
        o.width = width;
        o.height = height;
        o.scene = "Game_Play_IM";
        return o;
    }
    WindowFixture f;
    int width, height;
    Scene& scene() { return f.scene(); }
    GameObject& obj(const std::string& name) { return *scene().find_all_named(name).at(0); }
    Game_Play_IM& gm() { return *obj("Script_Holder").get_component<Game_Play_IM>(); }
    // Draws the scene as it stands, without running a frame, and reads it back.
    Pixels draw(int& w, int& h) {
        w = width;
        h = height;
        const auto drawn = f.session().renderer().render(&scene(), w, h, f.app().engine().quality_level(),
                                                         f.app().engine().time().time());
        EXPECT_EQ(drawn.error(), "");
        return Screenshot::read(w, h);
    }
    // A mouse drag from one canvas point to another, a step a frame.
    void drag(float x0, float y0, float x1, float y1, int steps) {
        f.mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
        f.step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            f.mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            f.step();
        }
        f.mouse(SDL_MOUSEBUTTONUP, x1, y1);
        f.step();
    }
};

int luma(const Pixels& p, int w, int x, int y) {
    const std::uint8_t* c = &p[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4];
    return (30 * c[0] + 59 * c[1] + 11 * c[2]) / 100;
}

// Pixels where two pictures differ plainly, and where they lie.
struct Difference {
    std::size_t count = 0;
    double mean_x = 0, mean_y = 0;
};
Difference difference(const Pixels& a, const Pixels& b, int w) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[i + c] - b[i + c]));
        if (most <= 24) continue;
        ++d.count;
        d.mean_x += static_cast<double>((i / 4) % static_cast<std::size_t>(w));
        d.mean_y += static_cast<double>((i / 4) / static_cast<std::size_t>(w));
    }
    if (d.count > 0) {
        d.mean_x /= static_cast<double>(d.count);
        d.mean_y /= static_cast<double>(d.count);
    }
    return d;
}

struct RideView {
    const char* name;
    void (Game_Play_IM::*get_in)();
    const char* rider;
};

// Each ride's camera sees its rider, big and near the middle of the picture,
// with nothing in between: hiding the rider changes a good part of the view.
TEST(ParkLooks, EveryRideCameraSeesItsRider) {
    const RideView rides[] = {
        {"car", &Game_Play_IM::Get_In_Pressed, "Car_Rider"},
        {"horizontal_swing", &Game_Play_IM::Horizontal_Jhoola_Get_In_Pressed, "H_Jhola_Rider"},
        {"pendulum_swing", &Game_Play_IM::Peengh_Jhoola_Ger_In_Pressed, "Peeng_Rider"},
        {"horse_ride", &Game_Play_IM::Ghoora_Jhoola_Ger_In_Pressed, "Ghora_Rider"},
    };
    for (const RideView& ride : rides) {
        SCOPED_TRACE(ride.name);
        Park park(5, 1, 3);
        (park.gm().*ride.get_in)();
        park.f.step(90);
        int w = 0, h = 0;
        const Pixels with = park.draw(w, h);
        keep_picture(std::string("ride_") + ride.name, w, h, with);
        park.obj(ride.rider).set_active(false);
        const Pixels without = park.draw(w, h);
        const Difference d = difference(with, without, w);
        EXPECT_GT(d.count, static_cast<std::size_t>(w * h) / 400) << "the rider is hidden or far away";
        EXPECT_NEAR(d.mean_x, w * 0.5, w * 0.25);
        EXPECT_GT(d.mean_y, h * 0.2);
    }
}

// A drag on the right half of the window turns the child's camera round the
// child by an angle in proportion to its length, fast or slow; the left half
// does not; the view then stays where the drags left it, walking to the side
// too, and comes round behind the child walking back toward it.
TEST(ParkLooks, ADragOnTheRightHalfTurnsTheCameraByItsLengthAndTheViewStays) {
    Park park(2, 1, 0);
    GameObject& camera = park.obj("Dummy2_Camera");
    GameObject& child = park.obj("Dummy2");
    OrbitCamera& orbit = *camera.get_component<OrbitCamera>();
    const float distance = Vec3::distance(camera.transform().position(), child.transform().position());

    park.drag(300, 300, 700, 300, 10);  // left half, above the joystick
    EXPECT_EQ(orbit.angle(), 0.0f);
    park.drag(1300, 500, 1660, 520, 12);  // 360 canvas units to the right
    EXPECT_NEAR(orbit.angle(), 90.0f, 1.0f);
    EXPECT_NEAR(Vec3::distance(camera.transform().position(), child.transform().position()), distance, 1e-3f);
    // Looking along +x now, from the child's -x side.
    EXPECT_GT(camera.transform().forward().x, 0.8f);
    EXPECT_LT(camera.transform().position().x, child.transform().position().x - 4.0f);
    // The same drag, three times as fast, turns it as far again.
    park.drag(1300, 500, 1660, 480, 4);
    EXPECT_NEAR(platform::wrap_degrees(orbit.angle() - 180.0f), 0.0f, 1.0f);
    park.drag(1660, 500, 1300, 500, 12);  // and back
    EXPECT_NEAR(orbit.angle(), 90.0f, 1.0f);
    // Standing still, it stays turned.
    park.f.step(120);
    EXPECT_NEAR(orbit.angle(), 90.0f, 1.0f);

    // E held turns it further right.
    park.f.key(SDLK_e, true);
    park.f.step(30);
    park.f.key(SDLK_e, false);
    park.f.step(1);
    const float turned = orbit.angle();
    EXPECT_GT(turned, 120.0f);
    // Walking with A (to the camera's left, across the screen) leaves it so.
    park.f.key(SDLK_a, true);
    park.f.step(300);
    park.f.key(SDLK_a, false);
    park.f.step(2);
    EXPECT_NEAR(orbit.angle(), turned, 1e-3f);
    // Walking with S, back toward the camera, brings it round behind the child.
    park.f.key(SDLK_s, true);
    park.f.step(300);
    park.f.key(SDLK_s, false);
    park.f.step(2);
    EXPECT_NEAR(platform::wrap_degrees(orbit.angle() - turned + 180.0f), 0.0f, 3.0f);
}

// The eight children side by side in front of a camera: any two differ in
// more than the colour of their tops, and the tallest stands plainly over
// the smallest.
TEST(ParkLooks, TheEightChildrenAreToldApartAtAGlance) {
    Park park(1, 1, 3, 1280, 720);
    GameObject& view = park.scene().create("Line_Up_Camera");
    view.add_component<Camera>(50.0f);
    view.transform().set_position({0, 1.0f, -17.8f});
    view.transform().set_rotation(Quat::look_rotation(Vec3{0, 0.6f, -12} - Vec3{0, 1.0f, -17.8f}));
    std::vector<GameObject*> children;
    for (int n = 1; n <= 8; ++n) {
        GameObject& child = park.obj("Dummy" + std::to_string(n));
        child.set_active(false);
        child.transform().set_position({-4.9f + 1.4f * static_cast<float>(n - 1), 0, -12});
        child.transform().set_local_euler({0, 180, 0});
        children.push_back(&child);
    }
    // Their toys are all the same, and the buttons over the view change as
    // the park runs: only the children themselves are compared.
    for (GameObject* toys : park.scene().find_all_named("Held_Items")) toys->set_active(false);
    for (Canvas* canvas : park.scene().find_components<Canvas>()) canvas->game_object().set_active(false);
    park.f.step(2);
    int w = 0, h = 0;
    const Pixels empty = park.draw(w, h);
    // The same moment with the children in it: the rides behind have not moved.
    for (GameObject* child : children) child->set_active(true);
    const Pixels all = park.draw(w, h);
    keep_picture("eight_children", w, h, all);

    // Each child: where the picture differs from the empty square, in its
    // own eighth of the picture.
    const int column = w / 8;
    struct Child {
        std::vector<std::pair<int, int>> pixels;  // (x, y)
        int top = 1 << 20, bottom = 0;
    };
    std::vector<Child> found(8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4;
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(all[i + c] - empty[i + c]));
            if (most <= 24) continue;
            Child& c = found[static_cast<std::size_t>(x / column)];
            c.pixels.emplace_back(x, y);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
        }
    }
    // What tells two children apart at a glance, besides the colour of their
    // tops: height, how wide the head is with its hair and hat, how wide the
    // hips (a skirt), and the colours of the head and of the legs.
    struct Looks {
        double height, head_width, hip_width;
        double head[3], legs[3];
    };
    std::vector<Looks> looks;
    for (std::size_t n = 0; n < found.size(); ++n) {
        const Child& c = found[n];
        ASSERT_GT(c.pixels.size(), 400u) << "child " << n + 1 << " is not in the picture";
        const double height = c.bottom - c.top;
        // Rows as parts of the height from the top of the head.
        const auto band = [&](double from, double to, double rgb[3]) {
            int lo = w, hi = -1, count = 0;
            rgb[0] = rgb[1] = rgb[2] = 0;
            for (const auto& [x, y] : c.pixels) {
                const double at = (y - c.top) / height;
                if (at < from || at >= to) continue;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                const std::uint8_t* p = &all[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4];
                for (int k = 0; k < 3; ++k) rgb[k] += p[k];
                ++count;
            }
            for (int k = 0; k < 3; ++k) rgb[k] /= std::max(count, 1);
            return static_cast<double>(hi - lo + 1);
        };
        Looks l{};
        l.height = height;
        double unused[3];
        l.head_width = band(0.0, 0.3, l.head);
        l.hip_width = band(0.45, 0.62, unused);
        band(0.65, 0.9, l.legs);
        looks.push_back(l);
    }
    double tallest = 0, smallest = h;
    for (const Looks& l : looks) {
        tallest = std::max(tallest, l.height);
        smallest = std::min(smallest, l.height);
    }
    EXPECT_GT(tallest / smallest, 1.15) << "the children are all of one size";
    const auto colour_apart = [](const double a[3], const double b[3]) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60.0;
    };
    for (std::size_t a = 0; a < looks.size(); ++a) {
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            const Looks& p = looks[a];
            const Looks& q = looks[b];
            const bool apart = std::abs(p.height - q.height) > 0.05 * std::max(p.height, q.height) ||
                               std::abs(p.head_width - q.head_width) > 0.15 * std::max(p.head_width, q.head_width) ||
                               std::abs(p.hip_width - q.hip_width) > 0.15 * std::max(p.hip_width, q.hip_width) ||
                               colour_apart(p.head, q.head) || colour_apart(p.legs, q.legs);
            EXPECT_TRUE(apart) << "children " << a + 1 << " and " << b + 1 << " differ only in their tops";
        }
    }
}

// Snow is white in the light with a soft blue in the shade: bright, and
// bluer than it is red, over the lower half of the picture (the ground).
TEST(ParkLooks, SnowIsWhiteWithASoftBlueShade) {
    Park park(4, 2, 3);
    int w = 0, h = 0;
    const Pixels pixels = park.draw(w, h);
    keep_picture("park_snow", w, h, pixels);
    double luma_sum = 0, blue_over_red = 0;
    std::size_t n = 0;
    for (int y = h / 2; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* c = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4];
            luma_sum += luma(pixels, w, x, y);
            blue_over_red += c[2] - c[0];
            ++n;
        }
    }
    EXPECT_GT(luma_sum / static_cast<double>(n), 185.0) << "the snow is grey";
    EXPECT_GT(blue_over_red / static_cast<double>(n), 12.0) << "the snow has no blue shade";
}

// At night the lamps throw pools of light on the ground and the rides'
// bulbs are drawn; by day neither costs a draw.
TEST(ParkLooks, AtNightTheLampsLightTheGroundAndTheRidesAreLit) {
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode == 1 ? "day" : "night");
        Park park(1, mode, 3);
        // The camera over the avenue's first lamp, looking down at its foot.
        GameObject& view = park.scene().create("Lamp_Camera");
        view.add_component<Camera>(50.0f);
        view.transform().set_position({-6, 9, -26});
        view.transform().set_rotation(Quat::look_rotation(Vec3{0, -9, 6}));
        park.f.step(1);
        int w = 0, h = 0;
        const Pixels lit = park.draw(w, h);
        if (mode == 3) keep_picture("night_lamp", w, h, lit);
        for (LightPool* pool : park.scene().find_components<LightPool>()) pool->game_object().set_active(false);
        const Pixels unlit = park.draw(w, h);
        const Difference d = difference(lit, unlit, w);
        if (mode == 1) {
            EXPECT_EQ(d.count, 0u);
        } else {
            EXPECT_GT(d.count, static_cast<std::size_t>(w * h) / 50) << "no pool of light under the lamp";
        }
    }
    for (const int mode : {1, 3}) {
        Park park(1, mode, 3);
        int w = 0, h = 0;
        park.draw(w, h);
        const int day_or_night = park.f.session().renderer().scene_pass().last_stats().meshes;
        for (MeshRenderer* r : park.scene().find_components<MeshRenderer>()) {
            if (r->only_in_the_dark) r->game_object().set_active(false);
        }
        park.draw(w, h);
        const int without_bulbs = park.f.session().renderer().scene_pass().last_stats().meshes;
        if (mode == 1) {
            EXPECT_EQ(day_or_night, without_bulbs) << "bulbs drawn by day";
        } else {
            EXPECT_GT(day_or_night, without_bulbs + 20) << "no bulbs at night";
        }
    }
}

// The ring round a ride's boarding area glows on the ground by day and by
// night: seen as a child walking up sees it, taking it away changes a good
// part of the picture, on both sides of its middle alike.
TEST(ParkLooks, TheRideRingsGlowOnTheGroundByDayAndByNight) {
    for (const int mode : {1, 3}) {
        for (const char* ring : {"Car_Ring", "H_Jhola_Ring", "Peeng_Ring", "Horse_Ring"}) {
            SCOPED_TRACE(std::string(ring) + (mode == 1 ? " by day" : " at night"));
            Park park(1, mode, 3);
            GameObject& marked = park.obj(ring);
            const Vec3 at = marked.transform().position();
            const float radius = marked.get_component<GroundRing>()->radius;
            GameObject& view = park.scene().create("Ring_Camera");
            view.add_component<Camera>(50.0f);
            const Vec3 eye = at + Vec3{0, 1.2f * radius, -2.2f * radius};
            view.transform().set_position(eye);
            view.transform().set_rotation(Quat::look_rotation(at - eye));
            park.f.step(1);
            int w = 0, h = 0;
            const Pixels with = park.draw(w, h);
            keep_picture(std::string("ring_") + ring + (mode == 1 ? "_day" : "_night"), w, h, with);
            marked.set_active(false);
            const Pixels without = park.draw(w, h);
            const Difference d = difference(with, without, w);
            EXPECT_GT(d.count, static_cast<std::size_t>(w * h) / 80) << "no ring on the ground";
            EXPECT_NEAR(d.mean_x, w * 0.5, w * 0.1);
        }
    }
}

// At the lowest quality level a tent far across the park (150 m off) is
// still drawn, not lost in the fog nor hidden behind the sky.
TEST(ParkLooks, AtWorstTheFarSideOfTheParkStaysInView) {
    Park park(1, 1, 0);
    GameObject& view = park.scene().create("Far_Camera");
    view.add_component<Camera>(50.0f);
    view.transform().set_position({0, 3, -85});
    view.transform().set_rotation(Quat::look_rotation(Vec3{0, 0, 1}));
    // A red tent 150 m off, straight ahead.
    Material& red = park.scene().create_material("Far_Red");
    red.properties().color = Color::rgb(230, 30, 30);
    GameObject& tent = park.scene().create("Far_Tent");
    tent.add_component<MeshRenderer>(MeshShape::Box, &red, Vec3{16, 16, 2});
    tent.transform().set_position({0, 8, 65});
    park.f.step(1);
    int w = 0, h = 0;
    const Pixels pixels = park.draw(w, h);
    keep_picture("park_worst_far", w, h, pixels);
    tent.set_active(false);
    const Pixels without = park.draw(w, h);
    // About 30 pixels square at this distance, its colour still plain through the haze.
    EXPECT_GT(difference(pixels, without, w).count, 400u) << "the far tent is lost in the fog";
}

}  // namespace
