#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GameWindow.h"
#include "scenario/ObservedServices.h"
#include "state/StoredKeys.h"
#include "desktop/render/Screenshot.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/UiTraversal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/movement/ThirdPersonController.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/house_ads/LocalAdService.h"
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
        app_ = GameApp::start(o).value();
        if (child > 0) {
            engine().store().set_int(StoredKeys::Selected_Gun, child);
            child_name_ = "Dummy" + std::to_string(child);
        }
        ASSERT_TRUE(app_->load_first_scene());
        auto opened = GameWindow::open(*app_, nullptr);
        ASSERT_EQ(opened.error(), "");
        session_ = std::move(*opened);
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
        for (int i = 0; i < frames; ++i) {
            session_->step(kFrame);
            if (watch_) watch_();
        }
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
    std::unique_ptr<GameWindow> session_;
    std::string child_name_ = "Dummy1";
    int ads_closed_ = 0;
    Rect grabbed_;
    // Called after every frame, when set.
    std::function<void()> watch_;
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
    step(frames_for(8.28) - frames_for(1));
    drag_stick(1, 0);
    step(frames_for(1));
    const Vec3 turned = child_position();
    EXPECT_GT(turned.x - after_a_second.x, 1.0f) << "the child does not walk right";
    step(frames_for(6.5) - frames_for(1));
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

TEST_F(MouseRoad, EscapeInTheParkPausesAndAgainPlaysOn) {
    start("Game_Play_IM");
    step(frames_for(1));
    close_any_ad();
    ASSERT_TRUE(shows("pause_Button"));
    const auto escape = [] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        e.type = SDL_KEYUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    escape();
    step(3);
    EXPECT_EQ(scene_name(), "Game_Play_IM");
    EXPECT_TRUE(shows("Pause_Panel"));
    EXPECT_FALSE(shows("pause_Button"));
    // A second Escape closes the pause panel as its Play button would, in the park.
    escape();
    step(3);
    EXPECT_EQ(scene_name(), "Game_Play_IM");
    EXPECT_FALSE(shows("Pause_Panel"));
    EXPECT_TRUE(shows("pause_Button"));
    EXPECT_FLOAT_EQ(engine().time().time_scale(), 1.0f);
    escape();
    step(3);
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

// ---- what a child sees on top is what takes the tap ----

// The play button slides down across the mode buttons for two seconds; a tap
// on a mode button where the play button passes over it chooses the mode.
TEST_F(MouseRoad, AModeButtonTappedUnderThePlayButtonsSlideChoosesTheMode) {
    start("Main_Menu_Scene");
    step(2);
    click("Play_Button");
    ASSERT_TRUE(shows("ModeSelection"));
    // A third of the way: play lies across the row of mode buttons.
    step(frames_for(0.35));
    const std::optional<UiItem> play = visible("Play_Button");
    const std::optional<UiItem> snow = visible("Level_Selection_Scene2");
    ASSERT_TRUE(play && snow);
    const float x0 = std::max(play->rect.x, snow->rect.x), x1 = std::min(play->rect.x + play->rect.w, snow->rect.x + snow->rect.w);
    const float y0 = std::max(play->rect.y, snow->rect.y), y1 = std::min(play->rect.y + play->rect.h, snow->rect.y + snow->rect.h);
    ASSERT_TRUE(x1 - x0 > 20 && y1 - y0 > 20) << "play does not cross the snow button at this moment";
    mouse_down((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    mouse_up((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    step(2);
    EXPECT_EQ(engine().store().get_int(StoredKeys::MyMode), 2);
    ASSERT_TRUE(reach_scene("Player_Selection_IM", 30));
}

// The privacy text in front of the menu: the quality button just beside it
// takes no tap, and no banner is asked for until the text closes.
TEST_F(MouseRoad, ThePrivacyTextKeepsTheQualityButtonAndTheBannerAway) {
    start("Main_Menu_Scene");
    step(2);
    click("Privacy_Button");
    ASSERT_TRUE(shows("privacy_policy_Panel"));
    const std::size_t asked = app_->observed_ads().requests().size();
    const std::optional<UiItem> privacy = visible("privacy_policy_Panel");
    const std::optional<UiItem> quality = visible("Quality_Button");
    ASSERT_TRUE(privacy && quality);
    // It lies outside the text's card, where a tap used to reach it.
    EXPECT_LT(quality->rect.x + quality->rect.w, privacy->rect.x);
    tap("Quality_Button");
    step(frames_for(1.2));
    EXPECT_FALSE(shows("Quality_Panel"));
    tap("Sound_Button");
    EXPECT_FALSE(shows("Sound_Panel"));
    EXPECT_FALSE(shows("House_Banner_Strip"));
    for (std::size_t i = asked; i < app_->observed_ads().requests().size(); ++i) {
        EXPECT_NE(app_->observed_ads().requests()[i].rfind("show-banner", 0), 0u) << app_->observed_ads().requests()[i];
    }
    click("Cross_Pressed");
    EXPECT_FALSE(shows("privacy_policy_Panel"));
    EXPECT_TRUE(shows("House_Banner_Strip"));
    // Now the quality button is in reach again.
    click("Quality_Button");
    EXPECT_TRUE(shows("Quality_Panel"));
}

// The grown-up gate played with the mouse: taps beside its card reach
// nothing, a wrong answer opens nothing, and the X closes it.
TEST_F(MouseRoad, TheGrownUpGateTakesAllTapsAndAWrongAnswerOpensNothing) {
    start("Main_Menu_Scene");
    step(2);
    click("Rate_Us_Button");
    ASSERT_TRUE(shows(GrownUpGate::kQuestionName));
    const std::optional<UiItem> more = visible("More_Game_Button");
    ASSERT_TRUE(more.has_value());
    tap("More_Game_Button");  // beside the card, under its backdrop
    EXPECT_TRUE(shows(GrownUpGate::kQuestionName));
    const int wrong = app_->gate().answer() == 18 ? 17 : app_->gate().answer() + 1;
    for (char digit : std::to_string(wrong)) tap(GrownUpGate::key_name(digit - '0'));
    tap(GrownUpGate::kOkName);
    EXPECT_FALSE(shows(GrownUpGate::kQuestionName));
    EXPECT_TRUE(app_->opener().addresses().empty());
    click("More_Game_Button");
    ASSERT_TRUE(shows(GrownUpGate::kQuestionName));
    tap(GrownUpGate::kCloseName);
    EXPECT_FALSE(shows(GrownUpGate::kQuestionName));
    EXPECT_TRUE(app_->opener().addresses().empty());
}

// The whole road with the mouse alone, ten minutes of it: the menu, a mode,
// a friend, the park and each of its rides, pause, restart, home, the level
// road to both of its results, the fun corner and its shop, and play on.
// Over all of it the child sees at most one full-screen ad, and none over a
// result.
class ChildsRoad : public MouseRoad {
protected:
    // Where the child's own camera looks, flattened: the stick steers by it.
    Vec3 view_forward() {
        GameObject* child = scene().find(child_name_);
        auto* walker = child != nullptr ? child->get_component<ThirdPersonController>() : nullptr;
        if (walker == nullptr || walker->camera == nullptr) return Vec3::forward();
        Vec3 f = walker->camera->transform().forward();
        f.y = 0;
        return f.length() > 1e-3f ? f.normalized() : Vec3::forward();
    }
    // Walks the child to (x, z) holding the stick, turning it as a player
    // would by where the camera looks; true once within `near` metres.
    bool walk_to(float x, float z, double limit = 40.0, float near = 0.6f) {
        grab_stick();
        bool reached = false;
        for (int f = 0; f < frames_for(limit); ++f) {
            const Vec3 at = child_position();
            const float dx = x - at.x, dz = z - at.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d < near) {
                reached = true;
                break;
            }
            if (f % 4 == 0) {
                const Vec3 forward = view_forward();
                const Vec3 right = Vec3::up().cross(forward);
                drag_stick((dx * right.x + dz * right.z) / d, (dx * forward.x + dz * forward.z) / d);
            }
            step();
        }
        let_go_of_stick();
        step(2);
        return reached;
    }
    // In through the ride's button, a few seconds on it, out again.
    void ride(const char* get_in, const char* get_out, const char* ride_camera) {
        ASSERT_TRUE(shows(get_in)) << get_in << " not offered at " << child_position().x << "," << child_position().z;
        click(get_in);
        EXPECT_TRUE(active(ride_camera));
        EXPECT_FALSE(shows(get_in)) << "offered again while riding";
        step(frames_for(3));
        EXPECT_FALSE(shows(get_in));
        click(get_out);
        EXPECT_TRUE(active(child_name_));
        step(frames_for(1));
    }
    double played() { return engine().time().unscaled_time(); }
    int interstitials_shown() {
        int n = 0;
        for (const auto& e : app_->log_memory().entries()) {
            n += e.text.rfind("House ad shown: interstitial", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    // A shot of the window for a person to look at, when FUNPARK_ROAD_SHOTS names a dir.
    void shot(const std::string& name) {
        const char* dir = std::getenv("FUNPARK_ROAD_SHOTS");
        if (dir == nullptr || *dir == '\0') return;
        int w = 0, h = 0;
        const std::vector<std::uint8_t> rgba = session_->capture(w, h);
        (void)Screenshot::write_png(std::string(dir) + "/" + name + ".png", w, h, rgba);
    }
};

TEST_F(ChildsRoad, TenMinutesWithTheMouseShowAtMostOneFullScreenAdAndNoneOverAResult) {
    int over_a_result = 0;
    start();
    auto* house = dynamic_cast<LocalAdService*>(&app_->ads());
    ASSERT_NE(house, nullptr);
    watch_ = [&] {
        if (house->interstitial() == nullptr) return;
        for (const char* result : {"Fail_Dialogue", "Time_Up"}) {
            if (active(result)) ++over_a_result;
        }
    };

    // The menu, a mode, a friend.
    ASSERT_TRUE(reach_scene("Main_Menu_Scene", frames_for(6)));
    shot("menu");
    click("Play_Button");
    step(frames_for(2.1));
    shot("modes");
    click("Level_Selection_Scene1");
    ASSERT_TRUE(reach_scene("Player_Selection_IM", frames_for(3)));
    click("RIght_Arrow");
    click("RIght_Arrow");
    click("Select_Button_Pressed");
    child_name_ = "Dummy3";
    step(frames_for(1));
    shot("waiting_with_the_ad");
    close_any_ad();
    step(frames_for(4));
    shot("waiting");
    ASSERT_TRUE(reach_scene("Game_Play_IM", frames_for(12)));
    close_any_ad();
    step(frames_for(1));

    // Each ride: the car, the horizontal swing, the horse ride, the pendulum swing.
    ASSERT_TRUE(walk_to(10.0f, -12.0f, 10, 0.4f));
    ASSERT_TRUE(shows("Get_In_Button"));
    click("Get_In_Button");
    EXPECT_FALSE(shows("Get_In_Button")) << "Drive! stays up while driving";
    const std::optional<UiItem> pedal = visible("Accelerate_Button");
    ASSERT_TRUE(pedal.has_value());
    mouse_down(pedal->rect.x + pedal->rect.w * 0.5f, pedal->rect.y + pedal->rect.h * 0.5f);
    step(frames_for(1.5));
    mouse_up(pedal->rect.x + pedal->rect.w * 0.5f, pedal->rect.y + pedal->rect.h * 0.5f);
    step(frames_for(1));
    shot("driving");
    EXPECT_FALSE(shows("Get_In_Button"));
    click("Exit_Button_Pressed");
    EXPECT_TRUE(active(child_name_));

    ASSERT_TRUE(walk_to(0.0f, child_position().z));
    ASSERT_TRUE(walk_to(0.0f, 6.0f));
    ASSERT_TRUE(walk_to(22.0f, 6.0f));
    ASSERT_TRUE(walk_to(22.0f, 9.2f));  // at the flying swing's platform
    ride("H_Jhola_In_Button", "H_Jhola_Out_Button", "H_Jhola_Camera");
    ASSERT_TRUE(walk_to(child_position().x, 28.0f));
    ASSERT_TRUE(walk_to(22.0f, 29.2f));  // at the carousel's edge
    ride("Horse_Get_In", "Horse_Out", "Ghora_Jhoola_Camera");
    ASSERT_TRUE(walk_to(child_position().x, 24.0f));
    ASSERT_TRUE(walk_to(0.0f, 24.0f));
    ASSERT_TRUE(walk_to(0.0f, -18.0f, 60));
    ASSERT_TRUE(walk_to(-30.0f, -18.0f));
    ASSERT_TRUE(walk_to(-30.0f, -20.4f));  // in front of the swing seat
    ride("Peeng_In_Button", "Peeng_Out_Button", "Peeng_Camera");

    // Pause, resume, restart, home.
    click("pause_Button");
    ASSERT_TRUE(shows("Pause_Panel"));
    shot("paused");
    click("Resume", "Pause_Panel");
    EXPECT_FALSE(shows("Pause_Panel"));
    click("pause_Button");
    ASSERT_TRUE(restart_from("Pause_Panel"));
    click("pause_Button");
    click("Home_Pressed", "Pause_Panel");
    ASSERT_TRUE(reach_scene("Main_Menu_IM", 30));

    // The level road: level 1, out of the gate onto the road (failed), then
    // again, and the clock runs out.
    click("LoadScene3");
    ASSERT_TRUE(reach_scene("Level_Selection_Scene", 30));
    child_name_ = "Dummy3";
    click("Level_Buttons0");
    ASSERT_TRUE(reach_scene("Game_Play_Scene", frames_for(4)));
    walk(0, -1, 23.6);
    ASSERT_TRUE(shows("Fail_Dialogue"));
    shot("failed");
    EXPECT_FALSE(shows("House_Interstitial"));
    // Nothing opens over it: the pause button lies under its backdrop.
    tap("pause_Button");
    EXPECT_FALSE(shows("Pause_Panel"));
    ASSERT_TRUE(restart_from("Fail_Dialogue"));
    for (int i = 0; i < frames_for(115) && !shows("Time_Up"); ++i) step();
    ASSERT_TRUE(shows("Time_Up"));
    shot("time_up");
    step(frames_for(2));
    click("Home_Pressed", "Time_Up");
    ASSERT_TRUE(reach_scene("Main_Menu_IM", 30));

    // The fun corner and its toy shop; a rate tap there meets the gate.
    click("OpenSuperMain");
    ASSERT_TRUE(reach_scene("SuperMain", 30));
    click("OpenShop");
    ASSERT_TRUE(reach_scene("Shop", 30));
    click("NextVehicleGun");
    click("PreviousVehicleGun");
    shot("shop");
    click("Back");
    ASSERT_TRUE(reach_scene("SuperMain", 30));
    click("RateUSButton");
    ASSERT_TRUE(shows(GrownUpGate::kQuestionName));
    tap(GrownUpGate::kCloseName);
    EXPECT_TRUE(app_->opener().addresses().empty());
    click("OpenShop");
    ASSERT_TRUE(reach_scene("Shop", 30));
    click("playButton");
    ASSERT_TRUE(reach_scene("Game_Play_IM", frames_for(7)));

    // And play on to ten minutes: round the avenue, a pause now and then.
    const float corners[][2] = {{0, -12}, {0, 20}, {8, 20}, {8, -12}};
    for (int lap = 0; played() < 600.0; ++lap) {
        for (const auto& c : corners) {
            if (played() >= 600.0) break;
            walk_to(c[0], c[1], 20);
        }
        if (lap % 2 == 0 && played() < 600.0) {
            click("pause_Button");
            step(frames_for(2));
            click("Resume", "Pause_Panel");
        }
    }
    EXPECT_GE(played(), 600.0);
    RecordProperty("interstitials_shown", interstitials_shown());
    std::printf("ten minutes of play: %d full-screen ad(s) shown, %d closed by the child\n", interstitials_shown(),
                ads_closed_);
    EXPECT_LE(interstitials_shown(), 1);
    EXPECT_EQ(interstitials_shown(), ads_closed_) << "every full-screen ad was one the child closed";
    EXPECT_EQ(over_a_result, 0) << "a full-screen ad stood over a result";
    watch_ = nullptr;
}

}  // namespace
