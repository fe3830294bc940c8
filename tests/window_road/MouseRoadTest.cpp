#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "state/StoredKeys.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/UiTraversal.h"
#include "desktop/WindowSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Joystick.h"

// Mesa's software renderer keeps allocations until the process ends; they
// are not the game's, so this program alone does not report leaks.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

using namespace platform;

namespace {

[[maybe_unused]] const bool kOffscreen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return true;
}();

// Half the reference canvas: every canvas point of the stick's centre and
// edge falls on a whole window pixel, so a drag reads exactly as a player's
// hand on a straight line would.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kFrame = 1.0f / 60.0f;

int frames_for(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

// The real game in an offscreen window, played through SDL mouse events at
// the pixels where the player sees each button.
class MouseRoad : public testing::Test {
protected:
    // `child` > 0 plays as that child, as if chosen on an earlier visit.
    void start(const std::string& first_scene = "", int child = 0) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("funpark-mouse-road-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        CommandLine o;
        o.width = kWidth;
        o.height = kHeight;
        o.data_dir = dir_.string();
        o.scene = first_scene;
        app_ = std::make_unique<GameApp>(o);
        if (child > 0) {
            engine().store().set_int(StoredKeys::Selected_Gun, child);
            child_name_ = "Dummy" + std::to_string(child);
        }
        ASSERT_TRUE(app_->load_first_scene());
        session_ = std::make_unique<WindowSession>(*app_, nullptr);
        ASSERT_EQ(session_->error(), "");
        step();
    }

    void TearDown() override {
        session_.reset();
        if (app_) app_->shut_down();
        app_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    Engine& engine() { return app_->engine(); }
    Scene& scene() { return *engine().scenes().current(); }
    std::string scene_name() { return engine().scenes().current_name(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session_->step(kFrame);
    }

    // Steps until the named scene is the current one, at most `limit` frames.
    bool reach_scene(const std::string& name, int limit) {
        for (int i = 0; i < limit && scene_name() != name; ++i) step();
        if (scene_name() != name) return false;
        step(2);  // its first frames drawn, its starts run
        return true;
    }

    // The widget the player sees under that name (and, when given, under
    // that parent): only drawn widgets count, so hidden panels' buttons do not.
    std::optional<UiItem> visible(const std::string& name, const std::string& parent = "") {
        for (const UiItem& item : UiTraversal::collect(scene())) {
            if (item.object->name() != name) continue;
            if (!parent.empty() && (item.object->parent() == nullptr || item.object->parent()->name() != parent))
                continue;
            return item;
        }
        return std::nullopt;
    }
    // Steps until the widget's centre stays put two frames running (it may
    // still pulse about it).
    bool settle(const std::string& name, int limit) {
        std::optional<UiItem> last = visible(name);
        for (int i = 0; i < limit; ++i) {
            step();
            const std::optional<UiItem> now = visible(name);
            if (!now || !last) return false;
            const float dx = (now->rect.x + now->rect.w * 0.5f) - (last->rect.x + last->rect.w * 0.5f);
            const float dy = (now->rect.y + now->rect.h * 0.5f) - (last->rect.y + last->rect.h * 0.5f);
            if (std::abs(dx) < 0.01f && std::abs(dy) < 0.01f) return true;
            last = now;
        }
        return false;
    }
    bool shows(const std::string& name, const std::string& parent = "") { return visible(name, parent).has_value(); }

    // Active in the scene; with `within`, only objects somewhere under one so named.
    bool active(const std::string& name, const std::string& within = "") {
        for (GameObject* o : scene().find_all_named(name)) {
            if (!o->active_in_hierarchy()) continue;
            if (within.empty()) return true;
            for (GameObject* up = o->parent(); up != nullptr; up = up->parent())
                if (up->name() == within) return true;
        }
        return false;
    }

    // Canvas point to the window pixel the mouse reports there, through the
    // renderer's own fitting of the canvas into the drawable.
    void to_window(float cx, float cy, int& wx, int& wy) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &dw, &dh);
        const CanvasMapping map(dw, dh);
        wx = static_cast<int>(std::lround(map.to_window_x(cx)));
        wy = static_cast<int>(std::lround(map.to_window_y(cy)));
    }

    void push_button(Uint32 type, float cx, float cy) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        to_window(cx, cy, e.button.x, e.button.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void mouse_down(float cx, float cy) { push_button(SDL_MOUSEBUTTONDOWN, cx, cy); }
    void mouse_up(float cx, float cy) { push_button(SDL_MOUSEBUTTONUP, cx, cy); }
    void mouse_move(float cx, float cy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = 0;
        e.motion.state = SDL_BUTTON_LMASK;
        to_window(cx, cy, e.motion.x, e.motion.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // A full-screen house ad covers everything until its close button is
    // tapped, as a player would do before anything else.
    void close_any_ad() {
        if (!shows("Close_Interstitial")) return;
        tap("Close_Interstitial");
        ++ads_closed_;
        EXPECT_FALSE(shows("House_Interstitial")) << "the close button leaves the ad up";
    }

    // A click in the middle of the button where it is drawn this frame.
    void click(const std::string& name, const std::string& parent = "") {
        close_any_ad();
        tap(name, parent);
    }
    // Clicks a panel's restart button; true once the park has loaded anew
    // (within a second), after which two seconds pass.
    bool restart_from(const std::string& panel) {
        const auto loads = engine().scenes().loads_done();
        click("Reload_Pressed", panel);
        for (int i = 0; i < 60 && engine().scenes().loads_done() == loads; ++i) step();
        if (engine().scenes().loads_done() == loads) return false;
        step(frames_for(2));
        return true;
    }
    void tap(const std::string& name, const std::string& parent = "") {
        const std::optional<UiItem> item = visible(name, parent);
        ASSERT_TRUE(item.has_value()) << name << " is not on screen in " << scene_name();
        const float cx = item->rect.x + item->rect.w * 0.5f;
        const float cy = item->rect.y + item->rect.h * 0.5f;
        mouse_down(cx, cy);
        mouse_up(cx, cy);
        step(2);
    }

    // The stick held with the mouse: pressed on its knob, then dragged past
    // its rim in a direction (the axes saturate there, as a player's would).
    // The hand stays where it grabbed even if the stick is hidden meanwhile.
    void grab_stick() {
        close_any_ad();
        const std::optional<UiItem> item = visible("Joystick");
        ASSERT_TRUE(item.has_value()) << "no stick on screen";
        grabbed_ = item->rect;
        mouse_down(grabbed_.x + grabbed_.w * 0.5f, grabbed_.y + grabbed_.h * 0.5f);
    }
    void drag_stick(float h, float v) {
        const float reach = grabbed_.w * 0.5f * 1.25f;
        mouse_move(grabbed_.x + grabbed_.w * 0.5f + h * reach, grabbed_.y + grabbed_.h * 0.5f - v * reach);
    }
    void let_go_of_stick() { mouse_up(grabbed_.x + grabbed_.w * 0.5f, grabbed_.y + grabbed_.h * 0.5f); }
    // Walks with the stick held one way for that long, released at the end.
    void walk(float h, float v, double seconds) {
        grab_stick();
        drag_stick(h, v);
        step(frames_for(seconds));
        let_go_of_stick();
        step();
    }

    Vec3 child_position() {
        GameObject* child = scene().find(child_name_);
        EXPECT_NE(child, nullptr) << child_name_;
        return child ? child->transform().position() : Vec3{};
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<WindowSession> session_;
    std::string child_name_ = "Dummy1";
    int ads_closed_ = 0;
    Rect grabbed_;
};

TEST_F(MouseRoad, TheButtonsAreClickedWhereTheRendererDrawsThem) {
    start("Main_Menu_Scene");
    // The test's pixel for a canvas point is the window session's own.
    int x = 0, y = 0, sx = 0, sy = 0;
    for (const auto& [cx, cy] : {std::pair{0.0f, 0.0f}, {960.0f, 540.0f}, {1790.0f, 270.0f}}) {
        to_window(cx, cy, x, y);
        session_->canvas_to_window(cx, cy, sx, sy);
        EXPECT_NEAR(x, sx, 1) << cx << "," << cy;
        EXPECT_NEAR(y, sy, 1) << cx << "," << cy;
    }
    // A press beside a button does nothing; on it, it opens the mode panel.
    const std::optional<UiItem> play = visible("Play_Button");
    ASSERT_TRUE(play.has_value());
    mouse_down(play->rect.x - 30, play->rect.y + play->rect.h * 0.5f);
    mouse_up(play->rect.x - 30, play->rect.y + play->rect.h * 0.5f);
    step(2);
    EXPECT_FALSE(shows("ModeSelection"));
    // Pressed on it and released away from it: no click either.
    mouse_down(play->rect.x + 20, play->rect.y + 20);
    mouse_up(play->rect.x + play->rect.w + 200, play->rect.y + 20);
    step(2);
    EXPECT_FALSE(shows("ModeSelection"));
    click("Play_Button");
    EXPECT_TRUE(shows("ModeSelection"));
}

TEST_F(MouseRoad, FromTheSplashToTheParkAndAroundItWithTheMouseAlone) {
    start();
    ASSERT_EQ(scene_name(), "Splash");
    EXPECT_TRUE(shows("Title", "Splash_Canvas"));

    // The splash hands over to the menu by itself.
    ASSERT_TRUE(reach_scene("Main_Menu_Scene", frames_for(6)));
    EXPECT_TRUE(shows("MainMenu"));
    EXPECT_FALSE(shows("ModeSelection"));
    click("Play_Button");
    ASSERT_TRUE(shows("ModeSelection"));
    EXPECT_FALSE(shows("MainMenu"));
    // The play button slides down across the mode buttons; a player waits
    // until it has come to rest.
    ASSERT_TRUE(settle("Play_Button", frames_for(5)));
    EXPECT_GT(visible("Play_Button")->rect.y, 880.0f);

    click("Level_Selection_Scene1", "ModeSelection");
    ASSERT_TRUE(reach_scene("Player_Selection_IM", frames_for(3)));
    EXPECT_EQ(engine().store().get_int(StoredKeys::MyMode), 1);
    EXPECT_TRUE(shows("Select_Button_Pressed"));

    // Three steps on from the first child: the fourth is on the stand.
    for (int i = 0; i < 3; ++i) click("RIght_Arrow");
    EXPECT_TRUE(active("Vehicles3"));
    EXPECT_FALSE(active("Vehicles0"));
    click("Select_Button_Pressed");
    EXPECT_EQ(engine().store().get_int(StoredKeys::Selected_Gun), 4);
    child_name_ = "Dummy4";

    ASSERT_TRUE(reach_scene("Game_Play_IM", frames_for(12)));
    step(frames_for(2));
    ASSERT_TRUE(active(child_name_));
    EXPECT_TRUE(active(child_name_ + "_Camera"));
    EXPECT_FALSE(active("Dummy1"));
    ASSERT_TRUE(shows("Joystick"));
    EXPECT_TRUE(shows("pause_Button"));
    EXPECT_FALSE(shows("Pause_Panel"));
    EXPECT_FALSE(shows("Fail_Dialogue"));
    EXPECT_FALSE(shows("H_Jhola_In_Button"));

    // Up the avenue and right to the horizontal swing, the stick held all
    // the while and turned from up to right on the way.
    const Vec3 start_at = child_position();
    grab_stick();
    drag_stick(0, 1);
    step(frames_for(1));
    EXPECT_FLOAT_EQ(engine().input().get_axis("Vertical"), 1.0f);
    EXPECT_NEAR(engine().input().get_axis("Horizontal"), 0.0f, 1e-4f);
    const Vec3 after_a_second = child_position();
    EXPECT_GT(after_a_second.z - start_at.z, 1.0f) << "the child does not walk up while the stick is held";
    EXPECT_NEAR(after_a_second.x, start_at.x, 0.2f);
    step(frames_for(6.21) - frames_for(1));
    drag_stick(1, 0);
    step(frames_for(1));
    const Vec3 turned = child_position();
    EXPECT_GT(turned.x - after_a_second.x, 1.0f) << "the child does not walk right";
    step(frames_for(7.59) - frames_for(1));
    let_go_of_stick();
    step(frames_for(2));
    EXPECT_FLOAT_EQ(engine().input().get_axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(engine().input().get_axis("Horizontal"), 0.0f);
    const Vec3 stopped = child_position();
    step(frames_for(1));
    EXPECT_NEAR(child_position().x, stopped.x, 0.05f) << "the child walks on with the stick let go";
    EXPECT_NEAR(child_position().z, stopped.z, 0.05f);

    // At the swing its button shows; a tap seats the child on it.
    ASSERT_TRUE(shows("H_Jhola_In_Button")) << "not at the swing: " << stopped.x << "," << stopped.z;
    EXPECT_FALSE(shows("Horse_Get_In"));
    click("H_Jhola_In_Button");
    EXPECT_TRUE(active("H_Jhola_Camera"));
    EXPECT_TRUE(shows("H_Jhola_Out_Button"));
    EXPECT_FALSE(shows("H_Jhola_In_Button"));
    EXPECT_FALSE(shows("Joystick"));
    EXPECT_FALSE(active(child_name_));
    step(frames_for(3));
    click("H_Jhola_Out_Button");
    EXPECT_FALSE(active("H_Jhola_Camera"));
    EXPECT_FALSE(shows("H_Jhola_Out_Button"));
    EXPECT_TRUE(shows("Joystick"));
    EXPECT_TRUE(active(child_name_));
    EXPECT_TRUE(active(child_name_ + "_Camera"));
    step(frames_for(2));
    EXPECT_FALSE(shows("H_Jhola_In_Button")) << "off the swing the child stands outside its area";

    // Paused: the panel covers the park and the pause button goes; resumed, all is back and the stick walks the child again.
    click("pause_Button");
    step(3);
    EXPECT_TRUE(shows("Pause_Panel"));
    EXPECT_FALSE(shows("pause_Button"));
    click("Resume", "Pause_Panel");
    EXPECT_FALSE(shows("Pause_Panel"));
    EXPECT_TRUE(shows("pause_Button"));
    EXPECT_FLOAT_EQ(engine().time().time_scale(), 1.0f);
    const Vec3 resumed_at = child_position();
    walk(-1, 0, 0.5);
    EXPECT_LT(child_position().x, resumed_at.x - 0.5f) << "the stick does not walk the child after resuming";

    // Restarting from the pause panel brings a fresh park, the same child
    // back at the gate.
    click("pause_Button");
    ASSERT_TRUE(shows("Pause_Panel"));
    ASSERT_TRUE(restart_from("Pause_Panel")) << "the park did not load again";
    EXPECT_EQ(scene_name(), "Game_Play_IM");
    EXPECT_TRUE(active(child_name_));
    EXPECT_FALSE(shows("Pause_Panel"));
    const Vec3 gate = child_position();
    EXPECT_NEAR(gate.x, 0.0f, 0.1f);
    EXPECT_NEAR(gate.z, -12.0f, 0.1f);

    // Out of the gate onto the road: the level fails and the stick goes.
    walk(0, -1, 23.6);
    EXPECT_TRUE(shows("Fail_Dialogue"));
    EXPECT_FALSE(shows("Joystick"));
    EXPECT_FLOAT_EQ(engine().time().time_scale(), 0.0f);
    EXPECT_LT(child_position().z, -70.0f);

    // Restart from the failed dialogue: a fresh park, game time running.
    ASSERT_TRUE(restart_from("Fail_Dialogue")) << "the park did not load again";
    EXPECT_EQ(scene_name(), "Game_Play_IM");
    EXPECT_FALSE(shows("Fail_Dialogue"));
    EXPECT_TRUE(shows("Joystick"));
    EXPECT_FLOAT_EQ(engine().time().time_scale(), 1.0f);
    EXPECT_NEAR(child_position().z, -12.0f, 0.1f);
    const Vec3 fresh = child_position();
    walk(0, 1, 0.5);
    EXPECT_GT(child_position().z, fresh.z + 0.5f);
}

TEST_F(MouseRoad, EscapeInTheParkPausesAndNotAgainWhilePaused) {
    start("Game_Play_IM");
    step(frames_for(1));
    close_any_ad();
    ASSERT_TRUE(shows("pause_Button"));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    e.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    step(3);
    EXPECT_EQ(scene_name(), "Game_Play_IM");
    EXPECT_TRUE(shows("Pause_Panel"));
    EXPECT_FALSE(shows("pause_Button"));
    // A second Escape while paused leaves the panel up (it does not resume
    // nor leave the park).
    e.type = SDL_KEYDOWN;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    e.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    step(3);
    EXPECT_EQ(scene_name(), "Game_Play_IM");
    EXPECT_TRUE(shows("Pause_Panel"));
    click("Resume", "Pause_Panel");
    EXPECT_FALSE(shows("Pause_Panel"));
    EXPECT_FLOAT_EQ(engine().time().time_scale(), 1.0f);
}

// The lift and the slide, walked: in through the tower's lower doors, up in
// the cabin, out onto the platform and into the middle slide's mouth; the
// slide carries the child into the pool, and climbing out on its east side
// shows the countdown panel.
TEST_F(MouseRoad, TheLiftAndTheSlideAreWalkedWithTheStick) {
    start("Game_Play_IM", 2);
    step();
    ASSERT_TRUE(active(child_name_));
    GameObject* cabin = scene().find("Up_Taker");
    ASSERT_NE(cabin, nullptr);
    EXPECT_NEAR(cabin->transform().local_position().y, 0.0f, 0.01f);

    grab_stick();
    drag_stick(-1, 0);
    step(frames_for(6.9));
    drag_stick(0, 1);
    step(frames_for(7.97));
    let_go_of_stick();
    step();
    // The cabin rises with the child in it.
    step(frames_for(10));
    const float halfway = cabin->transform().local_position().y;
    EXPECT_GT(halfway, 4.0f) << "the cabin did not take the child up";
    EXPECT_LT(halfway, 9.0f);
    step(frames_for(11));
    EXPECT_NEAR(cabin->transform().local_position().y, 12.0f, 0.01f);
    EXPECT_NEAR(child_position().y, 12.05f, 0.2f);

    // Out onto the platform, then into the middle slide.
    walk(0, 1, 1.6);
    step(frames_for(1.5));
    walk(0, 1, 2.5);
    EXPECT_FALSE(active(child_name_)) << "the slide's own figure did not take over";
    EXPECT_TRUE(active("Blue_Ty_Dummy", "Slide2"));
    EXPECT_TRUE(active("Blue_Ty_Camera", "Slide2"));
    EXPECT_FALSE(active("Blue_Ty_Dummy", "Slide1"));

    // Down the chute by itself into the pool, where the child swims.
    step(frames_for(1.5));
    ASSERT_TRUE(active(child_name_));
    EXPECT_FALSE(active("Blue_Ty_Dummy", "Slide2"));
    EXPECT_LT(child_position().y, 5.0f);
    step(frames_for(1.1));
    EXPECT_EQ(scene().find(child_name_)->tag(), "Player");
    walk(1, 0, 0.5);
    EXPECT_NEAR(child_position().x, -15.0f, 0.5f);
    EXPECT_NEAR(child_position().z, 47.0f, 0.5f);

    // Out of the water: the countdown panel counts down and goes.
    EXPECT_FALSE(shows("Add_Panel"));
    walk(1, 0, 0.6);
    ASSERT_TRUE(shows("Add_Panel"));
    EXPECT_TRUE(shows("Appreciation_Text", "Add_Panel"));
    step(frames_for(2.6));
    EXPECT_FALSE(shows("Add_Panel"));
}

}  // namespace
