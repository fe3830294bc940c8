#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/house_ads/FrontCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EscapeAction.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/TapTarget.h"

using namespace platform;

namespace {

// A screen with a button and a way back, and over it a dialogue as the
// scenes build one: a clear modal holder at the card, a dimmed full-screen
// backdrop and the card's plate below it, then the card's buttons.
class Dialogue : public testing::Test {
protected:
    TestWorld world;
    Engine& engine = world.engine();
    std::map<std::string, int> clicks;
    GameObject* dialogue = nullptr;
    Panel* holder = nullptr;

    Button& button(Scene& s, GameObject& parent, const std::string& name, Rect r, ButtonRole role = ButtonRole::None) {
        Button& b = s.create(name, &parent).add_component<Button>(r, Color{1, 0, 0, 1});
        b.role = role;
        b.add_listener([this, name] { ++clicks[name]; });
        return b;
    }
    GameObject& modal(Scene& s, GameObject& parent, const std::string& name, Rect card) {
        Panel& p = s.create(name, &parent).add_component<Panel>(card, Color{0, 0, 0, 0});
        p.modal = true;
        s.create("Backdrop", &p.game_object())
            .add_component<Panel>(Rect{-card.x, -card.y, kCanvasWidth, kCanvasHeight}, Color{0, 0, 0, 0.6f});
        s.create("Card", &p.game_object()).add_component<Panel>(Rect{0, 0, card.w, card.h}, Color{1, 1, 1, 1});
        return p.game_object();
    }
    void load(bool with_pause = false) {
        world.set_scenes({{"T", [this, with_pause](Scene& s) {
                               GameObject& ui = s.create("UI");
                               ui.add_component<Canvas>(0);
                               button(s, ui, "Behind", {100, 100, 300, 150});
                               button(s, ui, "Screen_Back", {100, 800, 200, 150}, ButtonRole::Back);
                               if (with_pause) button(s, ui, "Pause", {1600, 40, 200, 150}, ButtonRole::Pause);
                               dialogue = &modal(s, ui, "Dialogue", {600, 300, 700, 500});
                               button(s, *dialogue, "Ok", {50, 300, 200, 120}, ButtonRole::Back);
                               button(s, *dialogue, "Choice", {400, 300, 200, 120});
                               holder = dialogue->get_component<Panel>();
                               holder->set_opacity(0.0f);
                               dialogue->set_active(false);
                           }}});
        world.load("T");
    }
    Scene& scene() { return world.scene(); }
    // The button a tap at a point clicks, or "" when none does.
    std::string tap(float x, float y) {
        const std::map<std::string, int> before = clicks;
        router.press(scene(), 1, x, y);
        router.release(scene(), 1, x, y);
        for (const auto& [name, n] : clicks) {
            const auto it = before.find(name);
            if (n != (it == before.end() ? 0 : it->second)) return name;
        }
        return "";
    }
    std::string tap_behind() { return tap(250, 175); }
    std::string tap_choice() { return tap(1100, 660); }
    void open() {
        dialogue->set_active(true);
        scene().tweens().fade(*dialogue, 1.0f, 1.0);
    }
    PointerRouter router;
};

// However faint it still is as it fades in, a dialogue takes every tap from
// the frame it opens; from the frame it starts to fade out, it takes none,
// its own buttons included, all the way out and after.
TEST_F(Dialogue, TakesEveryTapFromTheFrameItOpensAndNoneFromTheFrameItStartsToClose) {
    load();
    EXPECT_EQ(tap_behind(), "Behind");
    open();
    EXPECT_EQ(holder->opacity(), 0.0f);
    EXPECT_EQ(tap_behind(), "") << "a tap reached the screen through a dialogue on its first frame";
    EXPECT_EQ(tap(1800, 1000), "") << "the backdrop covers the whole screen";
    EXPECT_EQ(tap_choice(), "Choice");
    world.frames(2);
    EXPECT_GT(holder->opacity(), 0.0f);
    EXPECT_LT(holder->opacity(), 0.05f);
    EXPECT_EQ(tap_behind(), "");
    world.frames(60);
    EXPECT_EQ(tap_behind(), "");

    scene().tweens().fade(*dialogue, 0.0f, 1.0);
    EXPECT_EQ(holder->opacity(), 1.0f);
    EXPECT_EQ(tap_behind(), "Behind") << "a dialogue that fades out still took the screen's taps";
    EXPECT_EQ(tap_choice(), "") << "a dialogue on its way out still answered";
    world.frames(48);
    EXPECT_GT(holder->opacity(), 0.1f);
    EXPECT_EQ(tap_behind(), "Behind");
    world.frames(20);  // faded out, and still shown: it lets go all the same
    EXPECT_EQ(holder->opacity(), 0.0f);
    EXPECT_TRUE(dialogue->active_in_hierarchy());
    EXPECT_EQ(tap_behind(), "Behind");

    // Faded back in without being hidden, and hidden and shown again: it takes the taps again.
    scene().tweens().fade(*dialogue, 1.0f, 1.0);
    EXPECT_EQ(tap_behind(), "");
    scene().tweens().fade(*dialogue, 0.0f, 1.0);
    dialogue->set_active(false);
    dialogue->set_active(true);
    EXPECT_EQ(tap_behind(), "");
    EXPECT_EQ(tap_choice(), "Choice");
}

// A panel that is not modal stays see-through while faint, as before.
TEST_F(Dialogue, AFaintPanelThatIsNoDialogueLetsTapsThrough) {
    load();
    holder->modal = false;
    dialogue->set_active(true);
    EXPECT_EQ(tap_behind(), "Behind");
    holder->set_opacity(1.0f);
    EXPECT_EQ(tap_behind(), "");
}

// The message names the dialogue in front wherever the finger lands, not the
// backdrop that takes it; a button on the dialogue is worth naming.
TEST_F(Dialogue, ACoveredButtonNamesTheDialogueInFront) {
    load();
    open();
    EXPECT_EQ(TapTarget::of(scene(), *scene().find("Behind")).problem, "Dialogue covers Behind at 250,175");
    EXPECT_EQ(TapTarget::of(scene(), *scene().find("Screen_Back")).problem, "Dialogue covers Screen_Back at 200,875");
    EXPECT_EQ(TapTarget::of(scene(), *scene().find("Choice")).problem, "");
    GameObject& lid = scene().create("Lid", dialogue);
    lid.add_component<Button>(Rect{400, 300, 200, 120}, Color{1, 1, 1, 1});
    EXPECT_EQ(TapTarget::of(scene(), *scene().find("Choice")).problem, "Lid covers Choice at 1100,660");
    // A card in front of the whole scene is named by its own name.
    scene().tweens().fade(*dialogue, 0.0f, 1.0);
    front_card(scene(), "Grown_Up", 1100, Color{0, 0, 0, 0.8f}, {460, 60, 1000, 960}, Color{1, 1, 1, 1});
    EXPECT_EQ(TapTarget::of(scene(), *scene().find("Behind")).problem, "Grown_Up covers Behind at 250,175");
    EXPECT_EQ(tap_behind(), "");
}

// A test's tap lands where a child's finger would, through the engine's own
// widget input: refused through an open dialogue (and nothing runs), taken
// by the dialogue's buttons, and let through from the frame it closes.
TEST_F(Dialogue, ATestsTapIsRefusedThroughAnOpenDialogue) {
    load();
    open();
    const TestWorld::Tap covered = world.tap("Behind");
    EXPECT_FALSE(covered.clicked);
    EXPECT_EQ(covered.problem, "Dialogue covers Behind at 250,175");
    EXPECT_TRUE(clicks.empty()) << "a refused tap still ran a handler";

    const TestWorld::Tap on_the_card = world.tap("Dialogue/Choice");
    EXPECT_TRUE(on_the_card.clicked) << on_the_card.problem;
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Choice", 1}}));
    EXPECT_EQ(engine.input().device(), InputDevice::Touch) << "a test's tap is a finger's";

    scene().tweens().fade(*dialogue, 0.0f, 1.0);
    EXPECT_TRUE(world.tap("Behind").clicked);
    EXPECT_EQ(world.tap("Choice").problem, "nothing on the screen takes a finger at 1100,660, where Choice is drawn");
    // The handler itself still runs when a test asks for it by name.
    EXPECT_TRUE(world.click("Choice"));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Behind", 1}, {"Choice", 2}}));
}

// What keeps a tap from a button is said by name.
TEST_F(Dialogue, ARefusedTapSaysWhy) {
    load();
    scene().create("Plain", scene().find("UI"));
    scene().find("Behind")->get_component<Button>()->interactable = false;
    struct Case {
        const char* path;
        const char* problem;
    };
    const Case cases[] = {
        {"Nowhere", "no object 'Nowhere' in scene 'T'"},
        {"Plain", "UI/Plain has no button"},
        {"Ok", "Ok is inactive: its parent Dialogue is"},
        {"Behind", "Behind is not interactable"},
        {"UI/Dialogue/Backdrop", "UI/Dialogue/Backdrop has no button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const TestWorld::Tap tap = world.tap(c.path);
        EXPECT_FALSE(tap.clicked);
        EXPECT_EQ(tap.problem, c.problem);
    }
    EXPECT_TRUE(clicks.empty());
}

struct BackKeyCase {
    const char* name;
    bool pause = false;          // the scene has a pause button, shown
    bool open = false;           // the dialogue is up
    bool closing = false;        // and fading out
    bool way_out = true;         // the dialogue has its Back button
    bool card_in_front = false;  // another dialogue in front of it, with its own way out
    const char* pressed;         // null: nothing
};

class BackKey : public Dialogue, public testing::WithParamInterface<BackKeyCase> {};

// The back key answers the dialogue in front by its way out, and only with
// no dialogue up does it pause or go back on the screen behind. The test
// world's engine hears its keys through the widgets' input, as the game's does.
TEST_P(BackKey, AnswersTheDialogueInFrontFirst) {
    const BackKeyCase& c = GetParam();
    load(c.pause);
    if (c.open) {
        open();
        world.frames(61);
    }
    if (c.closing) scene().tweens().fade(*dialogue, 0.0f, 1.0);
    if (!c.way_out) scene().find("Ok")->set_active(false);
    if (c.card_in_front) {
        const FrontCard front =
            front_card(scene(), "Gate", 1100, Color{0, 0, 0, 0.8f}, {460, 60, 1000, 960}, Color{1, 1, 1, 1});
        button(scene(), front.card, "Gate_Back", {880, 20, 100, 100}, ButtonRole::Back);
    }
    engine.input().queue_key(Key::Escape, true);
    engine.frame(1.0f / 60);
    std::map<std::string, int> wanted;
    if (c.pressed != nullptr) wanted[c.pressed] = 1;
    EXPECT_EQ(clicks, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BackKey,
    testing::Values(BackKeyCase{"nothing_in_front_goes_back", false, false, false, true, false, "Screen_Back"},
                    BackKeyCase{"nothing_in_front_pauses", true, false, false, true, false, "Pause"},
                    BackKeyCase{"the_dialogue_closes_by_its_way_out", false, true, false, true, false, "Ok"},
                    BackKeyCase{"over_the_pause_the_dialogue_goes_first", true, true, false, true, false, "Ok"},
                    BackKeyCase{"a_dialogue_without_a_way_out_keeps_the_key", true, true, false, false, false,
                                nullptr},
                    BackKeyCase{"a_dialogue_fading_out_is_no_longer_in_front", false, true, true, true, false,
                                "Screen_Back"},
                    BackKeyCase{"the_card_in_front_goes_first", true, true, false, true, true, "Gate_Back"}),
    [](const testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

}  // namespace
