/*
 * Puts the gate between the engine and a recording opener and checks what gets through to the
 * recorder. An open_url call reaches the gate first, which holds the address back and shows a
 * question; tapping the digits and OK submits an answer, and the right one passes the address on.
 * An action given to ask() waits in the same way but runs inside the game. The recorder keeps two
 * lists: addresses() holds what was handed to it, opened() what it accepted. Most tests go through
 * taps on the gate's buttons, so the buttons are covered along with the logic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Tapped.h"
#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::GrownUpGate;

constexpr const char* kAddress = "https://funpark.example/rate";

// A running scene with the gate as the engine's opener, in front of a
// recording one, as the game wires it.
struct Gated {
    TestWorld world;
    // Neither pointer owns anything: the engine owns the gate and the gate owns the recorder, so
    // both are good for as long as world lives.
    GrownUpGate* gate = nullptr;
    platform::RecordingAddressOpener* inner = nullptr;

    // The fixed default seed makes a failing question come back on the next run.
    explicit Gated(std::uint32_t seed = 1) {
        world.set_scenes({{"A", [](platform::Scene& s) { s.create("Screen").add_component<platform::Canvas>(); }},
                          {"B", [](platform::Scene& s) { s.create("Other"); }}});
        auto recording = std::make_unique<platform::RecordingAddressOpener>();
        // Both raw pointers are taken before their unique_ptr is moved away, since the moved-from
        // pointer is empty afterwards.
        inner = recording.get();
        auto owned = std::make_unique<GrownUpGate>(std::move(recording), seed);
        gate = owned.get();
        world.engine().set_opener(std::move(owned));
        world.load("A");
    }
    // Passes over objects already marked destroyed, which the scene may still list by name. The
    // result is null when no live one is left.
    GameObject* find(const std::string& name) {
        const auto all = world.scene().find_all_named(name);
        for (GameObject* o : all) {
            if (!o->destroyed()) return o;
        }
        return nullptr;
    }
    // A finger's tap on one of the gate's buttons; it fails saying why when none reaches it.
    testing::AssertionResult tap(const std::string& name) { return tapped(world.tap(name)); }
    void type(const std::string& digits) {
        // The text must hold digits alone, as '7' - '0' gives key 7. A failed ASSERT leaves this
        // function, not the test that called it, so the remaining digits go untyped while the test
        // runs on.
        for (char d : digits) ASSERT_TRUE(tap(GrownUpGate::key_name(d - '0')));
    }
    // Needs the question on screen: find() gives null without it, and the result is used
    // unchecked.
    std::string shown_answer() { return find(GrownUpGate::kAnswerName)->get_component<platform::Text>()->text; }
};

TEST(GrownUpGate, TheRightAnswerOpensTheAddressAndNothingBefore) {
    Gated g;
    // True here means that the request was taken on, not that the address has opened.
    EXPECT_TRUE(g.world.engine().open_url(kAddress));
    EXPECT_TRUE(g.inner->addresses().empty()) << "opened before a grown-up answered";
    ASSERT_TRUE(g.gate->asking());
    GameObject* gate = g.find(GrownUpGate::kGateName);
    ASSERT_NE(gate, nullptr);
    // In front of everything, house ads included, and covering the screen.
    EXPECT_GT(gate->get_component<platform::Canvas>()->sort_order, 1000);
    const auto* backdrop = gate->get_component_in_children<platform::Panel>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->canvas_rect(), (platform::Rect{0, 0, platform::kCanvasWidth, platform::kCanvasHeight}));
    // The question is words, not digits a child could copy.
    const std::string question = g.find(GrownUpGate::kQuestionName)->get_component<platform::Text>()->text;
    EXPECT_EQ(question, g.gate->question());
    EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << question;
    // From 12 to 18 the answer has two digits, so one digit is not enough and a third can be
    // turned away.
    EXPECT_GE(g.gate->answer(), 12);
    EXPECT_LE(g.gate->answer(), 18);

    // Typed with a slip, cleared, typed again; a third digit does not fit.
    g.type("9");
    EXPECT_EQ(g.shown_answer(), "9");
    ASSERT_TRUE(g.tap(GrownUpGate::kClearName));
    EXPECT_EQ(g.shown_answer(), "");
    const std::string right = std::to_string(g.gate->answer());
    // With an answer of 14 this taps 1, 4 and 7, and the display must stay at 14.
    g.type(right + "7");
    EXPECT_EQ(g.shown_answer(), right);
    EXPECT_TRUE(g.inner->addresses().empty());
    ASSERT_TRUE(g.tap(GrownUpGate::kOkName));
    EXPECT_EQ(g.inner->opened(), (std::vector<std::string>{kAddress}));
    EXPECT_FALSE(g.gate->asking());
    EXPECT_TRUE(gate->destroyed());
}

// Each case gets its own Gated, leaves the question in its own way, and must end with nothing
// opened and no question pending. A null line means that no log line is checked for that case.
TEST(GrownUpGate, AWrongAnswerTheCloseButtonOrLeavingOpensNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get all they
        // need from the Gated passed in.
        void (*leave)(Gated&);
        const char* line;
    };
    const std::vector<Case> cases = {
        {"wrong answer",
         [](Gated& g) {
             // One more than the answer lies between 13 and 19, still two digits, so it is refused
             // for its value and not for its length.
             g.type(std::to_string(g.gate->answer() + 1));
             ASSERT_TRUE(g.tap(GrownUpGate::kOkName));
         },
         "Grown-up gate: not the answer, nothing opened"},
        {"nothing typed", [](Gated& g) { ASSERT_TRUE(g.tap(GrownUpGate::kOkName)); },
         "Grown-up gate: not the answer, nothing opened"},
        {"one digit of two",
         [](Gated& g) {
             g.type(std::to_string(g.gate->answer()).substr(0, 1));
             ASSERT_TRUE(g.tap(GrownUpGate::kOkName));
         },
         "Grown-up gate: not the answer, nothing opened"},
        {"closed", [](Gated& g) { ASSERT_TRUE(g.tap(GrownUpGate::kCloseName)); },
         "Grown-up gate: closed, nothing opened"},
        {"scene left", [](Gated& g) { g.world.load("B"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gated g;
        g.world.engine().open_url(kAddress);
        c.leave(g);
        EXPECT_TRUE(g.inner->addresses().empty());
        EXPECT_FALSE(g.gate->asking());
        if (c.line != nullptr) {
            EXPECT_EQ(g.world.plain_lines().back(), c.line);
        }
        // The right answer typed afterwards reaches nothing: the question is gone.
        g.gate->type(g.gate->answer() / 10);
        // An answer of 14 goes in as 1 and then 4. These calls go straight to the gate, past its
        // buttons.
        g.gate->type(g.gate->answer() % 10);
        g.gate->submit();
        EXPECT_TRUE(g.inner->addresses().empty());
        // Asked again, the gate asks again.
        g.world.engine().open_url(kAddress);
        EXPECT_TRUE(g.gate->asking());
    }
}

TEST(GrownUpGate, AnAddressThatCouldNeverOpenIsRefusedWithoutAQuestion) {
    Gated g;
    EXPECT_FALSE(g.world.engine().open_url(""));
    EXPECT_FALSE(g.world.engine().open_url("file:///etc/passwd"));
    EXPECT_FALSE(g.gate->asking());
    EXPECT_EQ(g.find(GrownUpGate::kGateName), nullptr);
    // The gate hands such addresses straight to the opener behind it, whose refusal becomes the
    // result of open_url. They therefore appear in addresses() but not in opened().
    EXPECT_EQ(g.inner->addresses(), (std::vector<std::string>{"", "file:///etc/passwd"}));
    EXPECT_TRUE(g.inner->opened().empty());
}

TEST(GrownUpGate, ANewAddressReplacesTheOneWaitingWithAFreshQuestion) {
    Gated g;
    g.world.engine().open_url(kAddress);
    g.world.engine().open_url("https://funpark.example/more");
    // Counts with find_all_named and not find(), which would stop at the first live gate and hide
    // a second one.
    EXPECT_EQ(g.world.scene().find_all_named(GrownUpGate::kGateName).size(), 1u);
    EXPECT_EQ(g.gate->waiting_address(), "https://funpark.example/more");
    g.type(std::to_string(g.gate->answer()));
    EXPECT_TRUE(g.tap(GrownUpGate::kOkName));
    // The first address is dropped, not queued: one right answer opens the second address and
    // nothing else.
    EXPECT_EQ(g.inner->opened(), (std::vector<std::string>{"https://funpark.example/more"}));
}

TEST(GrownUpGate, TheSameSeedAsksTheSameQuestionsAndTheyVary) {
    std::vector<std::string> first, second;
    for (auto* questions : {&first, &second}) {
        Gated g(7);
        for (int i = 0; i < 8; ++i) {
            g.world.engine().open_url(kAddress);
            questions->push_back(g.gate->question());
            // Ends the question so that the next round asks from a clean state and draws the next
            // one from the seed.
            g.gate->close();
        }
    }
    // Compared before sorting, so the order of the questions must match too. The sort then brings
    // equal questions together, as std::unique drops just adjacent repeats.
    EXPECT_EQ(first, second);
    std::sort(first.begin(), first.end());
    EXPECT_GE(std::unique(first.begin(), first.end()) - first.begin(), 4);
}

// A grown-up's choice inside the game waits behind the same question: the
// right answer does it, and nothing opens outside the game; a wrong answer,
// the close button or leaving the scene does not, nor does an address asked
// for meanwhile make it happen.
TEST(GrownUpGate, AChoiceInsideTheGameWaitsForTheRightAnswer) {
    struct Case {
        const char* name;
        void (*answer)(Gated&);
        bool done;
    };
    const std::vector<Case> cases = {
        {"right answer", [](Gated& g) { g.type(std::to_string(g.gate->answer())); g.tap(GrownUpGate::kOkName); },
         true},
        {"wrong answer",
         [](Gated& g) { g.type(std::to_string(g.gate->answer() - 1)); g.tap(GrownUpGate::kOkName); }, false},
        {"closed", [](Gated& g) { g.tap(GrownUpGate::kCloseName); }, false},
        {"scene left", [](Gated& g) { g.world.load("B"); }, false},
        {"an address asked for instead",
         [](Gated& g) {
             // The address takes the place of the waiting action, so the right answer that follows
             // opens the address and leaves done at 0.
             g.world.engine().open_url(kAddress);
             g.type(std::to_string(g.gate->answer()));
             g.tap(GrownUpGate::kOkName);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gated g;
        int done = 0;
        // The first argument is the wording that the log line below ends with; the second runs
        // once the answer is right.
        EXPECT_TRUE(g.gate->ask("the corner", [&done] { ++done; }));
        EXPECT_TRUE(g.gate->asking());
        EXPECT_EQ(done, 0) << "done before a grown-up answered";
        c.answer(g);
        EXPECT_EQ(done, c.done ? 1 : 0);
        EXPECT_FALSE(g.gate->asking());
        if (c.done) {
            EXPECT_EQ(g.world.plain_lines().back(), "Grown-up gate: answered, opening the corner");
        }
        // The name is turned into a std::string because == on two const char* would compare
        // pointers, not text. Just the case that asks for an address may open one.
        EXPECT_EQ(g.inner->opened().size(), std::string(c.name) == "an address asked for instead" ? 1u : 0u);
    }
}

// An engine whose opener is not a gate gives null, so a caller has to check the result before
// using it.
TEST(GrownUpGate, IsFoundOnTheEngineThatOpensThroughIt) {
    {
        TestWorld plain;
        EXPECT_EQ(GrownUpGate::of(plain.engine()), nullptr);
    }
    Gated g;
    EXPECT_EQ(GrownUpGate::of(g.world.engine()), g.gate);
}

}  // namespace
