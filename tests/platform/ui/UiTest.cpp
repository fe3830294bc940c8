/*
 * Pins down the range of image fill and panel opacity, and the conditions under which a button
 * passes a click to its listeners. The image and panel tests need no scene, while the button tests
 * share a fixture that builds a small one and counts the clicks heard.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

namespace {

// A loading bar grows by 0.01 a frame from 0. Float sums fall short of 1
// after 100 steps; the 101st overshoots and the image keeps it at exactly 1.
TEST(Image, FillGrownByOneHundredthReadsExactlyOneOnTheHundredAndFirstStep) {
    platform::Image bar;
    bar.set_fill_amount(0.0f);
    for (int step = 1; step <= 100; ++step) bar.set_fill_amount(bar.fill_amount() + 0.01f);
    EXPECT_EQ(bar.fill_amount(), 0.999999344f);
    EXPECT_LT(bar.fill_amount(), 1.0f);
    bar.set_fill_amount(bar.fill_amount() + 0.01f);
    EXPECT_EQ(bar.fill_amount(), 1.0f);
    bar.set_fill_amount(bar.fill_amount() + 0.01f);
    EXPECT_EQ(bar.fill_amount(), 1.0f);
}

TEST(Image, FillAndOpacityAreKeptWithinZeroAndOne) {
    struct Case {
        float in, out;
    };
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f},
                         Case{7.0f, 1.0f}}) {
        platform::Image image;
        image.set_fill_amount(c.in);
        EXPECT_EQ(image.fill_amount(), c.out) << c.in;
        platform::Panel panel;
        panel.set_opacity(c.in);
        EXPECT_EQ(panel.opacity(), c.out) << c.in;
    }
}

// A button under a parent panel, so that either level of the hierarchy can be switched off. The
// scene builder fills both pointers, and its counting listener is registered before those a test
// adds.
class ButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"S", [this](platform::Scene& s) {
                         parent = &s.create("Panel");
                         button = &s.create("Play_Pressed", parent).add_component<platform::Button>();
                         button->add_listener([this] { ++clicks; });
                     }}});
        load("S");
    }
    platform::GameObject* parent = nullptr;
    platform::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickReachesTheListenersOnlyWhenActiveInTheHierarchyAndInteractable) {
    EXPECT_TRUE(button->click());
    parent->set_active(false);
    EXPECT_FALSE(button->click());
    // Each condition is put back before the next is broken, so every refusal has a single cause.
    parent->set_active(true);
    button->interactable = false;
    EXPECT_FALSE(button->click());
    button->interactable = true;
    button->game_object().set_active(false);
    EXPECT_FALSE(button->click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AListenerAddedDuringAClickHearsTheNextOne) {
    // The first click runs the counter and this listener, which adds a +10 too late to be heard:
    // clicks is 1. The second runs the counter, adds another +10 that waits its turn, and runs the
    // first one: 1 + 1 + 10 = 12.
    button->add_listener([this] { button->add_listener([this] { clicks += 10; }); });
    button->click();
    EXPECT_EQ(clicks, 1);
    button->click();
    EXPECT_EQ(clicks, 12);
}

}  // namespace
