/*
 * Drives the shop scene as a player would, by pressing named buttons, and checks the result in the
 * scene's objects, the stored values and the static per-row index in PlayerSelection. A test first
 * puts any coins or owned items it needs into the store, then opens the shop, presses its way to
 * an item and reads back what changed. Opening the shop again inside one test stands for a later
 * visit: the stored values and the row indices carry over, while the scene itself is loaded anew.
 * Time passes only when a test runs frames or seconds, so scene changes are checked after such a
 * step.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontWorld.h"
#include "frontend/PlayerSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

class Shop : public ::testing::Test {
protected:
    // Runs a frame after the load so that the scene has started before anything is read. Stored
    // values that must shape the opening view, such as an owned item, have to be set before this
    // call.
    void open_shop() {
        world.load("Shop");
        world.frames(1);
    }
    // Looked up on each call rather than kept, so a test that opens the shop twice holds no
    // reference from the earlier visit. The shop must already be loaded, as the result is
    // dereferenced unchecked.
    PlayerSelection& toys() { return *world.obj("Gun_Family").get_component<PlayerSelection>(); }
    std::string text(const std::string& path) { return world.obj(path).get_component<platform::Text>()->text; }
    // The toy on show; -1 when not exactly one is.
    int toy_on_show() {
        // Here -1 means none found yet. If items 1 and 3 were both active, 1 would be recorded
        // first and meeting 3 would return -1.
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            if (!world.active("Gun_Display/GunList" + std::to_string(i))) continue;
            if (shown != -1) return -1;
            shown = i;
        }
        return shown;
    }
    FrontWorld world;
};

TEST_F(Shop, FirstVisitShowsNoCoinsAndOwnsTheFirstItemOfEachRow) {
    open_shop();
    EXPECT_EQ(text("totalEarningTxt"), "$ 0");
    EXPECT_EQ(world.store("Gun0"), 1);
    EXPECT_EQ(world.store("Car0"), 1);
    EXPECT_TRUE(world.engine().keep_awake());
    EXPECT_FLOAT_EQ(world.obj("Gun_Family").get_component<platform::AudioSource>()->volume, 0.125f);
    EXPECT_EQ(toy_on_show(), 0);
    EXPECT_TRUE(world.active("Gun_Family/playButton"));
    EXPECT_FALSE(world.active("Gun_Family/BuyButton"));
}

TEST_F(Shop, TheToyRowCostsZeroToTwoThousandInOrder) {
    open_shop();
    EXPECT_EQ(toys().GunsPrice, (std::vector<std::int32_t>{0, 500, 1000, 2000}));
    // Starts at 500 because the shop opens on item 0, so the first press lands on item 1; the
    // fourth press wraps round to the free item.
    const int prices[] = {500, 1000, 2000, 0};
    for (const int price : prices) {
        EXPECT_TRUE(world.press("NextVehicleGun"));
        EXPECT_EQ(text("Gun_Family/GunPrice"), std::to_string(price));
    }
}

TEST_F(Shop, NextAndPreviousWrapAndShowTheItemsParts) {
    open_shop();
    // Counted after opening, so that only the six presses below add to it, one play each.
    const int clip_plays = world.obj("Gun_Family").get_component<platform::AudioSource>()->play_count();
    struct Step {
        const char* button;
        int shown;
    };
    // From item 0, one step back wraps to 3 and one step forward wraps to 0 again; the rest walks
    // the whole row and wraps once more.
    for (const Step s : {Step{"PreviousVehicleGun", 3}, Step{"NextVehicleGun", 0}, Step{"NextVehicleGun", 1},
                         Step{"NextVehicleGun", 2}, Step{"NextVehicleGun", 3}, Step{"NextVehicleGun", 0}}) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.shown));
        EXPECT_TRUE(world.press(s.button));
        EXPECT_EQ(toy_on_show(), s.shown);
        EXPECT_EQ(PlayerSelection::activeObjectIdx["Gun"], s.shown);
        EXPECT_EQ(text("Gun_Family/GunNameText"), toys().NameofGun[static_cast<std::size_t>(s.shown)]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(world.active("Gun_Family/Specifications" + std::to_string(i)), i == s.shown);
        }
        // Nothing but the first item is in the store as owned here, so items 1 to 3 must show the
        // lock and the buy button.
        const bool owned = s.shown == 0;
        EXPECT_EQ(world.active("Gun_Family/Lock"), !owned);
        EXPECT_EQ(world.active("Gun_Family/BuyButton"), !owned);
        EXPECT_EQ(world.active("Gun_Family/playButton"), owned);
    }
    EXPECT_EQ(world.obj("Gun_Family").get_component<platform::AudioSource>()->play_count(), clip_plays + 6);
}

TEST_F(Shop, BuyingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int balance;
        bool owned_before;
        bool bought;
        int balance_after;
    };
    // Item 1 of the toys costs 500.
    for (const Case c : {Case{500, false, true, 0}, Case{499, false, false, 499}, Case{2000, true, false, 2000},
                         Case{501, false, true, 1}}) {
        SCOPED_TRACE(c.balance);
        // Both values are rewritten on each pass, since the purchase in the first case would
        // otherwise leave item 1 owned for the second.
        world.set_store("TotalEarning", c.balance);
        world.set_store("Gun1", c.owned_before ? 1 : 0);
        open_shop();
        // One press reaches item 1 on later passes too, although the row's index is already 1 by
        // then: the arrows count from the first item at each visit.
        EXPECT_TRUE(world.press("NextVehicleGun"));
        // An owned item offers no buy button; the handler still refuses it.
        if (c.owned_before) {
            toys().Buy("Gun");
        } else {
            EXPECT_TRUE(world.press("Gun_Family/BuyButton"));
        }
        EXPECT_EQ(world.store("TotalEarning"), c.balance_after);
        EXPECT_EQ(world.store("Gun1"), c.bought || c.owned_before ? 1 : 0);
        EXPECT_EQ(world.active("Gun_Family/Shop"), c.bought);
        if (c.bought) {
            EXPECT_EQ(text("totalEarningTxt"), "$ " + std::to_string(c.balance_after));
            EXPECT_TRUE(world.active("Gun_Family/playButton"));
            EXPECT_FALSE(world.active("Gun_Family/Lock"));
        } else {
            // The Shop object was just checked to be inactive, so it is this press that brings it
            // up.
            EXPECT_TRUE(world.press("Gun_Family/nobuy"));
            EXPECT_TRUE(world.active("Gun_Family/Shop"));
        }
    }
}

TEST_F(Shop, PickingStoresTheIndexAndThePlaySceneFollowsFiveSecondsLater) {
    // Without owning item 3 the row would offer no play button to press.
    world.set_store("Gun3", 1);
    open_shop();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(world.press("NextVehicleGun"));
    EXPECT_TRUE(world.press("Gun_Family/playButton"));
    EXPECT_EQ(world.store("Selected_Item"), 3);
    EXPECT_TRUE(world.active("LoadingPanel"));
    // 4.9 seconds and then 5.1 in total bracket the five-second delay from both sides.
    world.seconds(4.9);
    EXPECT_EQ(world.scene_name(), "Shop");
    world.seconds(0.2);
    EXPECT_EQ(world.scene_name(), "Game_Play_IM");
}

TEST_F(Shop, EachRowsIndexCarriesIntoTheNextVisitAndTheVisitOpensOnIt) {
    world.set_store("Gun2", 1);
    open_shop();
    EXPECT_TRUE(world.press("NextVehicleGun"));
    EXPECT_TRUE(world.press("NextVehicleGun"));
    EXPECT_TRUE(world.press("Back"));
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "SuperMain");
    open_shop();
    // The visit opens on the item buying and picking act on.
    EXPECT_EQ(toy_on_show(), 2);
    EXPECT_EQ(text("Gun_Family/GunNameText"), "Teddy bear");
    EXPECT_TRUE(world.active("Gun_Family/Specifications2"));
    EXPECT_TRUE(world.press("Gun_Family/playButton"));
    EXPECT_EQ(world.store("Selected_Item"), 2);
    // Item 2 is on show again, yet the next press must give 1, not 3.
    open_shop();
    // The arrows still count from the first item of the visit.
    EXPECT_TRUE(world.press("NextVehicleGun"));
    EXPECT_EQ(PlayerSelection::activeObjectIdx["Gun"], 1);
    EXPECT_EQ(toy_on_show(), 1);
}

// The toy row and the car row step through their own items: the car row's
// arrows never change what the toy row's buttons act on.
TEST_F(Shop, EachRowKeepsItsOwnIndex) {
    open_shop();
    EXPECT_TRUE(world.press("NextVehicleCar"));
    EXPECT_TRUE(world.press("NextVehicleCar"));
    EXPECT_EQ(toy_on_show(), 0);
    EXPECT_TRUE(world.active("Gun_Family/playButton"));
    EXPECT_TRUE(world.press("Gun_Family/playButton"));
    EXPECT_EQ(world.store("Selected_Item"), 0);
    EXPECT_EQ(PlayerSelection::activeObjectIdx["Car"], 2);
    // With coins, the toy row's buy acts on its own item on show.
    open_shop();
    // Set with the shop already open, so the purchase has to work from the balance stored at the
    // time of the press.
    world.set_store("TotalEarning", 5000);
    EXPECT_TRUE(world.press("NextVehicleGun"));
    EXPECT_TRUE(world.press("Gun_Family/BuyButton"));
    EXPECT_EQ(world.store("Gun1"), 1);
    // The car row was left at index 2, so a buy that used the wrong row's index would show up
    // here.
    EXPECT_EQ(world.store("Gun2"), 0);
    EXPECT_EQ(world.store("TotalEarning"), 4500);
}

// An item only looked at cannot be picked on the next visit: the visit shows
// it locked, with its buy button, for both rows.
TEST_F(Shop, AnItemOnlyLookedAtComesBackLocked) {
    struct Row {
        const char* family;
        const char* next;
        const char* display;
        const char* name;
    };
    for (const Row r : {Row{"Gun", "NextVehicleGun", "Gun_Display", "Teddy bear"},
                        Row{"Car", "NextVehicleCar", "Car_Display", "Fire truck"}}) {
        SCOPED_TRACE(r.family);
        open_shop();
        // The two rows stop at different items, so a row that opened on the other's index would
        // fail.
        const int steps = std::string(r.family) == "Gun" ? 2 : 3;
        for (int i = 0; i < steps; ++i) EXPECT_TRUE(world.press(r.next));
        const std::string row = std::string(r.family) + "_Family/";
        EXPECT_FALSE(world.active(row + "playButton"));
        EXPECT_TRUE(world.press("Bact_To_MainMenu"));
        world.frames(1);
        EXPECT_EQ(world.scene_name(), "Main_Menu_IM");
        world.load("SuperMain");
        world.frames(1);
        EXPECT_TRUE(world.press("OpenShop"));
        world.frames(2);
        // Stops the test on failure, because the lookups below name objects of the shop scene.
        ASSERT_EQ(world.scene_name(), "Shop");
        const std::string shown = std::string(r.display) + "/GunList" + std::to_string(steps);
        EXPECT_TRUE(world.active(shown));
        EXPECT_FALSE(world.active(std::string(r.display) + "/GunList0"));
        EXPECT_EQ(text(row + "GunNameText"), r.name);
        EXPECT_FALSE(world.active(row + "playButton"));
        EXPECT_TRUE(world.active(row + "Lock"));
        EXPECT_TRUE(world.active(row + "BuyButton"));
    }
    EXPECT_EQ(world.store("Selected_Item"), 0);
    EXPECT_EQ(world.store("Selected_Car"), 0);
}

TEST_F(Shop, AnIndexTheRowDoesNotHaveIsRefusedRatherThanReadPastTheList) {
    open_shop();
    // Written directly because the arrows wrap within 0 to 3 and could never reach 7. The 5000
    // coins exceed the dearest toy's 2000, so a short balance cannot be what refuses the purchase.
    PlayerSelection::activeObjectIdx["Gun"] = 7;
    world.set_store("TotalEarning", 5000);
    toys().Buy("Gun");
    EXPECT_FALSE(world.active("Gun_Family/Shop"));
    EXPECT_EQ(world.store("TotalEarning"), 5000);
    EXPECT_EQ(world.store("Gun7"), 0);
}

TEST_F(Shop, HomeReportsAndLeavesForTheMainMenu) {
    open_shop();
    EXPECT_TRUE(world.press("Bact_To_MainMenu"));
    EXPECT_TRUE(world.active("LoadingPanel"));
    // The event is out as soon as the button is pressed; the scene changes a frame later, without
    // the wait that picking an item has.
    EXPECT_EQ(world.events(), std::vector<std::string>{"level_started_MainMenu__Back"});
    world.frames(1);
    EXPECT_EQ(world.scene_name(), "Main_Menu_IM");
}

}  // namespace
