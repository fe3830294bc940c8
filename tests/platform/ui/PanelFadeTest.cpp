#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Panel.h"

namespace {

// A tween's fade reaches a panel through its float property "opacity",
// kept within 0 and 1 as the panel keeps it.
TEST_F(EngineFixture, AFadeMovesAPanelsOpacity) {
    platform::Panel* panel = nullptr;
    set_scenes({{"S", [&panel](platform::Scene& s) { panel = &s.create("Card").add_component<platform::Panel>(); }}});
    load("S");
    scene().tweens().fade(panel->game_object(), 0.0f, 0.5);
    run(15);
    EXPECT_NEAR(panel->opacity(), 0.5f, 1e-3);
    run(15);
    EXPECT_EQ(panel->opacity(), 0.0f);

    float read = -1.0f;
    EXPECT_TRUE(panel->float_property("opacity", read));
    EXPECT_EQ(read, 0.0f);
    EXPECT_TRUE(panel->set_float_property("opacity", 3.0f));
    EXPECT_EQ(panel->opacity(), 1.0f);
    EXPECT_FALSE(panel->set_float_property("volume", 0.5f));
    EXPECT_FALSE(panel->float_property("volume", read));
}

}  // namespace
