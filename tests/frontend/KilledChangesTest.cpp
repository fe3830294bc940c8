// The screens' changes of several keys, each killed right after every write
// and sync it makes to the store: the next start finds the store as it was
// before the change or as it is after it, never a mix.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrontWorld.h"
#include "KillPoints.h"
#include "TempDir.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Entries = platform::KeyValueStore::Entries;

// The store is closed by the time the caller has the path, so it no longer holds the directory
// when kill_store_change() is given it.
fs::path make_pristine(const fs::path& dir, const Entries& values) {
    auto store = platform::SqliteStore::open(dir);
    for (const auto& [key, value] : values) store->set_int(key, value);
    return dir;
}

// A missing key gives 0, so this cannot tell an absent key from a stored 0; comparing whole entry
// lists can.
int value_in(const Entries& entries, const std::string& key) {
    for (const auto& [k, v] : entries) {
        if (k == key) return v;
    }
    return 0;
}

void expect_whole_or_none(const kill_points::StoreKills& kills) {
    // If the two were equal, the either-or check below would hold for a screen that never changed
    // the store.
    EXPECT_NE(kills.before, kills.after) << "the change wrote nothing";
    EXPECT_GE(kills.at_kills.size(), 2u) << "too few kill points to cut the change";
    EXPECT_TRUE(kills.start_errors.empty()) << kills.start_errors.front();
    for (std::size_t i = 0; i < kills.at_kills.size(); ++i) {
        const Entries& found = kills.at_kills[i];
        EXPECT_TRUE(found == kills.before || found == kills.after)
            << "kill point " << i + 1 << " left a part of the change: coins " << value_in(found, "TotalEarning")
            << ", wait " << value_in(found, "Spin_Wheel_Wait") << ", count " << value_in(found, "Spin_Wheel_Count");
    }
    // The loop alone would accept a change that is lost at every kill point.
    EXPECT_EQ(kills.at_kills.back(), kills.after) << "the last kill point, after the commit, lost the change";
}

TEST(KilledChanges, ASpinPaysItsPrizeWithItsWaitAndCountOrNotAtAll) {
    struct Case {
        const char* name;
        int spins_before;
        const char* paid;  // the key the prize goes to
        int paid_value;
    };
    // With a count of 0 the spin pays the item Car1; with 1 it pays 200 coins, so 10 becomes 210.
    // Both are tried because the prizes go to different keys.
    for (const Case c : {Case{"an item", 0, "Car1", 1}, Case{"coins", 1, "TotalEarning", 210}}) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        const fs::path pristine =
            make_pristine(temp / "pristine", {{"TotalEarning", 10}, {"Spin_Wheel_Count", c.spins_before}});
        // Declared outside the callbacks, because the first one builds the world and the second
        // taps in it.
        std::unique_ptr<FrontWorld> world;
        const kill_points::StoreKills kills = kill_points::kill_store_change(
            pristine, temp / "data",
            [&](std::unique_ptr<platform::SqliteStore> store) {
                world = std::make_unique<FrontWorld>();
                // The store goes in before the load, so that the scene's start reads the prepared
                // values.
                world->engine().set_store(std::move(store));
                world->load("SpinWheel");
                world->frames(1);
            },
            [&] { world->press("Spin_Pressed"); });
        expect_whole_or_none(kills);
        EXPECT_EQ(value_in(kills.after, c.paid), c.paid_value);
        EXPECT_EQ(value_in(kills.after, "Spin_Wheel_Wait"), 600);
        EXPECT_EQ(value_in(kills.after, "Spin_Wheel_Count"), c.spins_before + 1);
    }
}

TEST(KilledChanges, APurchasePaysAndOwnsTogetherOrNotAtAll) {
    TempDir temp;
    const fs::path pristine = make_pristine(temp / "pristine", {{"TotalEarning", 700}});
    std::unique_ptr<FrontWorld> world;
    const kill_points::StoreKills kills = kill_points::kill_store_change(
        pristine, temp / "data",
        [&](std::unique_ptr<platform::SqliteStore> store) {
            world = std::make_unique<FrontWorld>();
            world->engine().set_store(std::move(store));
            world->load("Shop");
            world->frames(1);
            // Moving to the pinwheel belongs to the preparation, which leaves the buy press as the
            // only tap in the change under test.
            world->press("NextVehicleGun");  // the pinwheel, 500 coins
        },
        [&] { world->press("Gun_Family/BuyButton"); });
    // The shop's start writes its first items; the purchase is what follows.
    EXPECT_EQ(value_in(kills.after, "TotalEarning"), 200);
    EXPECT_EQ(value_in(kills.after, "Gun1"), 1);
    // The state just before the purchase is worked back from the result, since the shop's start
    // adds items that the prepared store lacks: the coins go from 200 back to 700 and Gun1 is
    // taken out.
    Entries before_the_purchase = kills.after;
    for (auto& [key, value] : before_the_purchase) {
        if (key == "TotalEarning") value = 700;
    }
    // Erased and not set to 0, because whole entry lists are compared and a gun not yet bought has
    // no key.
    std::erase_if(before_the_purchase, [](const auto& entry) { return entry.first == "Gun1"; });
    // 700 coins without Gun1 and 200 coins with it are both accepted; 200 without it would mean
    // coins paid for nothing.
    for (std::size_t i = 0; i < kills.at_kills.size(); ++i) {
        EXPECT_TRUE(kills.at_kills[i] == before_the_purchase || kills.at_kills[i] == kills.after)
            << "kill point " << i + 1 << " left coins " << value_in(kills.at_kills[i], "TotalEarning") << " and Gun1 "
            << value_in(kills.at_kills[i], "Gun1");
    }
    EXPECT_GE(kills.at_kills.size(), 2u);
    EXPECT_EQ(kills.at_kills.back(), kills.after);
}

}  // namespace
