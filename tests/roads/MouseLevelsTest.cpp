// Two levels of the level road won in a window with the mouse alone, and
// what they earn spent in the shop: the level selection, the park's stick,
// ride buttons and pedals, the win panel, the main menu, the fun corner and
// the shop, each tapped where the child sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>

#include "WindowFixture.h"
#include "platform/ui/UiTraversal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/KeyValueStore.h"

using namespace platform;

namespace {

int frames_for(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

class MouseLevels : public testing::Test {
protected:
    void SetUp() override {
        CommandLine o;
        o.width = 960;  // half the canvas: every canvas point falls on a whole pixel
        o.height = 540;
        o.scene = "Level_Selection_Scene";
        window_ = std::make_unique<WindowFixture>(o);
        window_->app().engine().store().set_int("Selected_Gun", 2);
        window_->load_first_scene();
        window_->open_window();
        window_->step();
    }

    Engine& engine() { return window_->app().engine(); }
    std::string scene_name() { return engine().scenes().current_name(); }
    std::int32_t stored(const char* key) { return engine().store().get_int(key); }
    void wait(double seconds) { window_->step(frames_for(seconds)); }

    // Drawn this frame under that name (and parent, when given).
    std::optional<UiItem> shown(const std::string& name, const std::string& parent = "") {
        for (const UiItem& item : UiTraversal::collect(window_->scene())) {
            if (item.object->name() != name) continue;
            if (!parent.empty() && (item.object->parent() == nullptr || item.object->parent()->name() != parent))
                continue;
            return item;
        }
        return std::nullopt;
    }
    bool reach(const std::string& scene, double seconds) {
        for (int i = 0; i < frames_for(seconds) && scene_name() != scene; ++i) window_->step();
        window_->step(2);
        return scene_name() == scene;
    }
    void mouse(Uint32 type, float cx, float cy) { window_->mouse(type, cx, cy); }
    // A full-screen house ad is closed first, as a child would.
    void click(const std::string& name, const std::string& parent = "") {
        if (shown("Close_Interstitial")) tap("Close_Interstitial", "");
        tap(name, parent);
    }
    void tap(const std::string& name, const std::string& parent) {
        const std::optional<UiItem> item = shown(name, parent);
        ASSERT_TRUE(item.has_value()) << name << " is not on screen in " << scene_name();
        window_->mouse_tap_canvas(item->rect.x + item->rect.w * 0.5f, item->rect.y + item->rect.h * 0.5f);
        window_->step(2);
    }
    // Pressed and held on a pedal for that long.
    void hold(const std::string& name, double seconds) {
        const std::optional<UiItem> item = shown(name);
        ASSERT_TRUE(item.has_value()) << name << " is not on screen";
        const float cx = item->rect.x + item->rect.w * 0.5f;
        const float cy = item->rect.y + item->rect.h * 0.5f;
        mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
        wait(seconds);
        mouse(SDL_MOUSEBUTTONUP, cx, cy);
        window_->step();
    }
    // The stick grabbed at its knob and pushed past its rim along each leg
    // of the walk in turn, without letting go in between.
    struct Leg {
        float h, v;
        double seconds;
    };
    void walk(std::initializer_list<Leg> legs) {
        const std::optional<UiItem> stick = shown("Joystick");
        ASSERT_TRUE(stick.has_value()) << "no stick on screen";
        const float cx = stick->rect.x + stick->rect.w * 0.5f;
        const float cy = stick->rect.y + stick->rect.h * 0.5f;
        const float reach = stick->rect.w * 0.5f * 1.25f;
        mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
        for (const Leg& leg : legs) {
            mouse(SDL_MOUSEMOTION, cx + leg.h * reach, cy - leg.v * reach);
            wait(leg.seconds);
        }
        mouse(SDL_MOUSEBUTTONUP, cx, cy);
        window_->step(2);
    }
    bool shows_next_on(int index) { return shown("Next_Mark", "Level_Buttons" + std::to_string(index)).has_value(); }
    void ride(const std::string& in, const std::string& out) {
        click(in);
        wait(3.1);
        if (!out.empty()) click(out);
    }

    std::unique_ptr<WindowFixture> window_;
};

TEST_F(MouseLevels, TwoLevelsWonAndTheFiveHundredCoinToyBought) {
    ASSERT_EQ(scene_name(), "Level_Selection_Scene");
    ASSERT_TRUE(shows_next_on(0));
    click("Level_Buttons0");
    ASSERT_TRUE(reach("Game_Play_Scene", 3));
    EXPECT_TRUE(shown("Mission_List").has_value());

    // Level 1: a swing, then the horses.
    walk({{0, 1, 8.28}, {1, 0, 6.5}});
    ride("H_Jhola_In_Button", "H_Jhola_Out_Button");
    EXPECT_TRUE(shown("Tick", "Row0").has_value());
    walk({{0, 1, 5.9}});
    ride("Horse_Get_In", "");
    wait(1.5);
    ASSERT_TRUE(shown("Win_Panel").has_value()) << "level 1 not won";
    EXPECT_EQ(stored("Level_Stars_1"), 3);
    EXPECT_EQ(stored("TotalEarning"), 280);

    // Next level leads back to level selection, where level 2 is marked.
    click("Nex_Level_Pressed", "Win_Panel");
    ASSERT_TRUE(reach("Level_Selection_Scene", 1));
    EXPECT_TRUE(shows_next_on(1));
    EXPECT_TRUE(shown("Won_Star2", "Level_Buttons0").has_value());
    click("Level_Buttons1");
    ASSERT_TRUE(reach("Game_Play_Scene", 3));

    // Level 2: the car with the one mouse: a tap on the pedal sets it
    // cruising, the same pointer holds the left button for a U-turn, and
    // the car rolls on down the avenue through the hedge into the gate's
    // zone, where a press on the brake stops it.
    walk({{1, 0, 4}});
    click("Get_In_Button");
    click("Accelerate_Button");
    wait(1);
    hold("Left_Button", 2.2);
    wait(7);
    hold("Brake_Button", 0.4);
    wait(0.1);
    EXPECT_LT(engine().scenes().current()->find("Car")->transform().position().z, -40.0f);
    click("Exit_Button_Pressed");
    // Out beside the car, up through the hedge's gap, along to the flying swing.
    walk({{0, 1, 20.09}, {1, 0, 6.2}});
    ride("H_Jhola_In_Button", "H_Jhola_Out_Button");
    walk({{0, 1, 5.9}});
    ride("Horse_Get_In", "");
    wait(1.5);
    ASSERT_TRUE(shown("Win_Panel").has_value()) << "level 2 not won";
    EXPECT_EQ(stored("Level_Stars_2"), 3);
    EXPECT_EQ(stored("TotalEarning"), 620);

    // Home, the fun corner, the toy shop: the pinwheel is the 500-coin toy.
    click("Home_Pressed", "Win_Panel");
    ASSERT_TRUE(reach("Main_Menu_IM", 1));
    click("OpenSuperMain");
    ASSERT_TRUE(reach("SuperMain", 1));
    click("OpenShop");
    ASSERT_TRUE(reach("Shop", 1));
    click("NextVehicleGun");
    ASSERT_TRUE(shown("BuyButton", "Shop").has_value());
    click("BuyButton", "Shop");
    EXPECT_EQ(stored("Gun1"), 1);
    EXPECT_EQ(stored("TotalEarning"), 120);
    EXPECT_TRUE(shown("playButton", "Shop").has_value());
    EXPECT_FALSE(shown("Lock", "Shop").has_value());
}

}  // namespace
